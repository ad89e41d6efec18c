// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run-time failure that the error guard shows to the learner. The number tells the kind of
// failure apart where a caller reacts to it; the description is the Japanese text shown.

#include <QString>
#include <stdexcept>

namespace core {

enum ErrorNumber : int {
    kErrFileNotFound = 53,
    kErrPathNotFound = 76,
    kErrBadPicture = 481,
    kErrOverflow = 6,
    kErrSubscript = 9,
    kErrNoCurrentRecord = 3021,
    kErrNotAllowedInContext = 3219,
    kErrItemNotFound = 3265,
    kErrObjectClosed = 3704,
    kErrObjectOpen = 3705,
    kErrValueTooLong = 3367,
    kErrDatabase = 3051,
    kErrTableNotFound = 3078,
};

class RuntimeError : public std::runtime_error {
  public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }

  private:
    int number_;
    QString description_;
};

}  // namespace core
