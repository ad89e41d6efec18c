// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Written by hand: a file that this thread cannot read, for as long as the object lives. Its
// permission bits are cleared; as root, who reads such a file all the same (and runs CI), this
// thread also gives up the two capabilities that pass over permission bits (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH) from its effective set, and takes them back at the end. Capabilities are
// per thread in Linux, so Qt's other threads keep theirs.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace testing_world {

class UnreadableFile {
  public:
    explicit UnreadableFile(const QString& path) : path_(path) {
        permissions_ = QFile::permissions(path_);
        QFile::setPermissions(path_, QFileDevice::Permissions());
        if (geteuid() == 0 && capget(&header_, saved_) == 0) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            lowered_ = capset(&header_, lowered) == 0;
        }
    }
    ~UnreadableFile() {
        if (lowered_) capset(&header_, saved_);
        QFile::setPermissions(path_, permissions_);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // Whether the file is now unreadable here (false only where this thread may not give up
    // its capabilities).
    bool holds() const {
        QFile file(path_);
        return !file.open(QIODevice::ReadOnly);
    }

  private:
    static int capget(__user_cap_header_struct* header, __user_cap_data_struct* data) {
        return int(syscall(SYS_capget, header, data));
    }
    static int capset(__user_cap_header_struct* header, const __user_cap_data_struct* data) {
        return int(syscall(SYS_capset, header, data));
    }

    QString path_;
    QFileDevice::Permissions permissions_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

}  // namespace testing_world
