#pragma once
// Root passes every permission check, so a test of a file without write permission
// would prove nothing when the tests run as root. For as long as this lives the
// calling thread lowers the capabilities that bypass file permissions from its
// effective set (they stay permitted and come back at the end). For a plain user it
// changes nothing.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sudlino::test {

class OhneRootrechte {
public:
    OhneRootrechte() {
        if (::syscall(SYS_capget, &kopf_, vorher_) != 0) return;
        __user_cap_data_struct ohne[2] = {vorher_[0], vorher_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) ohne[cap / 32].effective &= ~(1u << (cap % 32));
        gesenkt_ = ::syscall(SYS_capset, &kopf_, ohne) == 0;
    }
    ~OhneRootrechte() {
        if (gesenkt_) ::syscall(SYS_capset, &kopf_, vorher_);
    }
    OhneRootrechte(const OhneRootrechte&) = delete;
    OhneRootrechte& operator=(const OhneRootrechte&) = delete;

private:
    __user_cap_header_struct kopf_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct vorher_[2]{};
    bool gesenkt_ = false;
};

}  // namespace sudlino::test
