#pragma once
// Closing a descriptor on the way out of a failed host call, without letting
// the close change the errno that the caller is to report.

#include <unistd.h>

#include <cerrno>

namespace zarn::platform {

inline void close_keeping_errno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

}  // namespace zarn::platform
