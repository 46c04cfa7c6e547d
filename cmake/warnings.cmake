# Warnings for every target of the project; errors in CI.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(KEL_WERROR)
  add_compile_options(-Werror)
endif()
if(KEL_FUZZ)
  # Every object is instrumented for the fuzzer's coverage; only the
  # harnesses link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(KEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(KEL_FUZZ OR KEL_SANITIZE)
  # What differs in a sanitizer build: the child programs are dynamic
  # executables with the sanitizers' runtime, which the machine's filter for
  # them allows for (pc/link/child_sandbox.h).
  add_compile_definitions(KEL_SANITIZED)
endif()
