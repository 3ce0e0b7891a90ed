// Test support: the run's output and error streams caught in memory.
#include "support.hpp"

#include <cstdlib>

#include "state.hpp"

capture::capture()
    : o_(open_memstream(&obuf_, &olen_)), e_(open_memstream(&ebuf_, &elen_))
{
    // Routes skyfix's shared out and err streams into memory, so every write through them lands in
    // obuf_ and ebuf_ until the destructor points them back at stdout and stderr.
    skyfix::out = o_;
    skyfix::err = e_;
}

capture::~capture()
{
    // Each stream is closed before its buffer is freed, because fclose finishes the buffer that
    // open_memstream handed out.
    std::fclose(o_);
    std::fclose(e_);
    std::free(obuf_);
    std::free(ebuf_);
    skyfix::out = stdout;
    skyfix::err = stderr;
}

std::string capture::output()
{
    std::fflush(o_);
    return std::string(obuf_, olen_);
}

std::string capture::errors()
{
    std::fflush(e_);
    return std::string(ebuf_, elen_);
}
