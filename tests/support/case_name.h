// Names for tables of cases whose rows carry a `name`: the test name of each
// row (of a combination of rows, their names joined by '_'), and what a
// failure message shows of it. A test file's cases live in its own unnamed
// namespace, where `using test_support::PrintTo;` lets the printer find the
// one below.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace test_support {

template <class Case>
concept NamedCase = requires(const Case& c) {
  { c.name } -> std::convertible_to<const char*>;
};

struct CaseName {
  template <NamedCase Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }

  // ::testing::Combine of tables: "<first>_<second>".
  template <NamedCase... Cases>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<Cases...>>& info) const {
    return std::apply(
        [](const auto&... c) {
          std::string name;
          ((name += (name.empty() ? "" : "_") + std::string(c.name)), ...);
          return name;
        },
        info.param);
  }
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace test_support
