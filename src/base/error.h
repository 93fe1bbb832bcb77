#pragma once
// Errors are values: an operation that can fail returns a Result<T> (or a Status),
// carrying either its value or an Error. Problems in a user's model are never
// Errors; they are diagnostics.

#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace base {

// Typed payload of an error that callers may want to inspect (like a VerifyError).
// Derive from it and recover it with Error::As<T>().
struct ErrorDetail {
  virtual ~ErrorDetail() = default;
};

// The detail of an error whose text names a path: the path as the text holds
// it, so that a line for a person can show it escaped (msg::ErrorLineText)
// while the text itself, and every machine-read copy of it, keeps its bytes.
struct PathDetail : ErrorDetail {
  explicit PathDetail(std::string path) : Path(std::move(path)) {}
  std::string Path;
};

class Error {
 public:
  Error() = default;
  explicit Error(std::string message) : message_(std::move(message)) {}
  Error(std::string message, std::shared_ptr<const ErrorDetail> detail)
      : message_(std::move(message)), detail_(std::move(detail)) {}

  const std::string& Message() const { return message_; }

  // The typed detail of this error or of the error it wraps, or null.
  template <class T>
  const T* As() const {
    return dynamic_cast<const T*>(detail_.get());
  }

  // A new error whose text is `message` and which keeps this error's detail,
  // as "%w" wrapping does.
  Error Wrapped(std::string message) const { return Error(std::move(message), detail_); }

 private:
  std::string message_;
  std::shared_ptr<const ErrorDetail> detail_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

// The result of an operation that yields nothing but may fail.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}
  static Status Ok() { return Status(); }

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(!ok());
    return *error_;
  }

 private:
  std::optional<Error> error_;
};

}  // namespace base
