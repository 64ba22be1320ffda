#pragma once
// Faults a test can switch on around one call: a file-size limit that makes
// writes fail part-way (as a full disk would), a folder that refuses new
// files and one that cannot be listed. Each undoes itself when it goes out
// of scope.

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

namespace tavrin {

namespace faults {

// Writes beyond limit bytes into any file fail with EFBIG instead of
// raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old_;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// Caps this process's address space at what it maps now plus headroom, so
// that an allocation without bound fails at once instead of taking the
// machine's memory. AddressSanitizer reserves terabytes of address space up
// front: under it no cap is set (Works() is false).
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(rlim_t headroom) {
#if !defined(__SANITIZE_ADDRESS__)
        getrlimit(RLIMIT_AS, &old_);
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit l = old_;
        l.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
        set_ = pages != 0 && l.rlim_cur < old_.rlim_max && setrlimit(RLIMIT_AS, &l) == 0;
#else
        (void)headroom;
#endif
    }
    ~AddressSpaceCap() {
        if (set_) setrlimit(RLIMIT_AS, &old_);
    }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

    bool Works() const { return set_; }

private:
    rlimit old_{};
    bool set_ = false;
};

// Root passes permission checks through its capabilities: while an object
// of this class lives, this thread lays down the ones that override file
// modes (child processes it forks inherit that; programs they start do not).
class FileModesEnforced {
public:
    FileModesEnforced() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FileModesEnforced() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    FileModesEnforced(const FileModesEnforced&) = delete;
    FileModesEnforced& operator=(const FileModesEnforced&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// Takes write permission from folder, file modes enforced for this thread.
// Works() tells whether the folder really refuses writes now.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) { chmod(folder_.c_str(), 0555); }
    ~ReadOnlyFolder() { chmod(folder_.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Works() const {
        const std::string probe = folder_ + "/.write-probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        close(fd);
        unlink(probe.c_str());
        return false;
    }

private:
    std::string folder_;
    FileModesEnforced enforced_;
};

// A folder that can be entered and written but not listed (mode 0300), so
// that a walk that enters it cannot read it; file modes enforced for this
// thread. Works() tells whether listing it really fails now.
class UnlistableFolder {
public:
    explicit UnlistableFolder(std::string folder) : folder_(std::move(folder)) { chmod(folder_.c_str(), 0300); }
    ~UnlistableFolder() { chmod(folder_.c_str(), 0755); }
    UnlistableFolder(const UnlistableFolder&) = delete;
    UnlistableFolder& operator=(const UnlistableFolder&) = delete;

    bool Works() const {
        DIR* dir = opendir(folder_.c_str());
        if (dir == nullptr) return true;
        closedir(dir);
        return false;
    }

private:
    std::string folder_;
    FileModesEnforced enforced_;
};

}  // namespace faults

}  // namespace tavrin
