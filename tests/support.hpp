// Test support: the run's output and error streams caught in memory.
#ifndef SKYFIX_TEST_SUPPORT_HPP
#define SKYFIX_TEST_SUPPORT_HPP

#include <cstdio>
#include <string>

// While it lives, skyfix's out and err streams write into memory.
class capture {
public:
    capture();
    ~capture();
    capture(const capture &) = delete;
    capture &operator=(const capture &) = delete;

    std::string output();   // what reached the output stream so far
    std::string errors();   // what reached the error stream so far

private:
    char *obuf_ = nullptr, *ebuf_ = nullptr;
    std::size_t olen_ = 0, elen_ = 0;
    std::FILE *o_, *e_;
};

#endif
