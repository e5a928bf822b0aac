#pragma once

#include <exception>
#include <string>

namespace platform {

// The failures that file, list and text operations raise. Reports show the
// message and the class name, so each class carries the name users see.
class Exception : public std::exception {
  public:
    explicit Exception(std::u16string message);
    const std::u16string& Message() const { return message_; }
    virtual std::u16string ClassName() const { return u"Exception"; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    std::u16string message_;
    std::string utf8_;
};

// A file that cannot be opened or read.
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
    std::u16string ClassName() const override { return u"EFOpenError"; }
};

// A file that cannot be created or written.
class EFCreateError : public Exception {
  public:
    using Exception::Exception;
    std::u16string ClassName() const override { return u"EFCreateError"; }
};

// A list entry read beyond the end of its list.
class EStringListError : public Exception {
  public:
    using Exception::Exception;
    std::u16string ClassName() const override { return u"EStringListError"; }
};

// The message of a list-index failure for entry `index`.
EStringListError ListIndexError(long long index);

}  // namespace platform
