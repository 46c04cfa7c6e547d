// Names for tables of cases whose rows carry a `name`: the test name of each
// row, and what a failure message shows of it. A test file's cases live in
// its own unnamed namespace, where `using host_test::PrintTo;` lets the
// printer find the one below.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace host_test {

template <class Case>
concept NamedCase = requires(const Case& c) {
  { c.name } -> std::convertible_to<const char*>;
};

struct CaseName {
  template <NamedCase Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace host_test
