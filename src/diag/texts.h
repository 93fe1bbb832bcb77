#pragma once
// The two texts a finding holds, each the width of a pointer. SharedText: a
// text many findings repeat (a file's path, a rule's identifier or link), kept
// once for the whole process. OwnText: a text of one finding alone (its
// message), its characters in one block of its own. Both read like a
// std::string (str, c_str, comparisons, conversion to one), so code that reads
// a finding's texts need not know how they are kept.

#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace diag {

// A text of another type that the texts below compare and join with: a
// std::string, a std::string_view, a literal.
template <class Text, class Self>
concept OtherText =
    !std::same_as<std::remove_cvref_t<Text>, Self> && std::convertible_to<const Text&, std::string_view>;

// The reading operations of std::string, for a text type whose View() reads it.
template <class Self>
class ReadsAsText {
 public:
  bool empty() const { return View().empty(); }
  size_t size() const { return View().size(); }
  size_t length() const { return size(); }
  const char* data() const { return View().data(); }
  std::string_view::const_iterator begin() const { return View().begin(); }
  std::string_view::const_iterator end() const { return View().end(); }
  char operator[](size_t i) const { return View()[i]; }
  operator std::string_view() const { return View(); }

  template <class... Args>
  size_t find(const Args&... args) const {
    return std::string_view(View()).find(args...);
  }
  template <class... Args>
  size_t rfind(const Args&... args) const {
    return std::string_view(View()).rfind(args...);
  }
  template <class... Args>
  std::string substr(const Args&... args) const {
    return std::string(View().substr(args...));
  }
  bool starts_with(std::string_view prefix) const { return View().starts_with(prefix); }
  bool ends_with(std::string_view suffix) const { return View().ends_with(suffix); }

  // Byte order, as the texts themselves compare (each type compares with its own kind).
  template <OtherText<Self> Text>
  friend bool operator==(const Self& a, const Text& b) {
    return a.View() == std::string_view(b);
  }
  template <OtherText<Self> Text>
  friend std::strong_ordering operator<=>(const Self& a, const Text& b) {
    return a.View().compare(std::string_view(b)) <=> 0;
  }
  friend std::ostream& operator<<(std::ostream& out, const Self& text) { return out << text.View(); }
  template <OtherText<Self> Text>
  friend std::string operator+(const Self& a, const Text& b) {
    std::string joined(a.View());
    joined += std::string_view(b);
    return joined;
  }
  template <OtherText<Self> Text>
  friend std::string operator+(const Text& a, const Self& b) {
    std::string joined(std::string_view{a});
    joined += b.View();
    return joined;
  }

 private:
  friend Self;
  ReadsAsText() = default;
  std::string_view View() const { return static_cast<const Self&>(*this).View(); }
};

// A text kept once for the whole process: every SharedText of the same
// characters points at the same copy, so copying or comparing for equality
// costs a pointer. The copies are never freed; they are what the process has
// read and reported (paths, identifiers, links), not what it has computed.
class SharedText : public ReadsAsText<SharedText> {
 public:
  // The empty text; it holds nothing.
  SharedText() = default;
  // Implicit, so that a field of this type is set from any text as a string
  // field is: each finds or makes the process's copy (none for an empty text).
  SharedText(std::string_view text);
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  std::string_view View() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  operator const std::string&() const { return str(); }

  // Hashes as it compares: by the copy it points at.
  template <class H>
  friend H AbslHashValue(H state, const SharedText& text) {
    return H::combine(std::move(state), text.text_);
  }

  // Copies of one text are one pointer.
  friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_; }
  friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) {
    if (a.text_ == b.text_) return std::strong_ordering::equal;
    return a.str().compare(b.str()) <=> 0;
  }

 private:
  static const std::string& Empty();

  const std::string* text_ = nullptr;  // the process's copy; null for the empty text
};

// A text of its own in one block: its length, then its characters and a NUL.
// Copying copies the characters; moving moves the block.
class OwnText : public ReadsAsText<OwnText> {
 public:
  OwnText() = default;
  // Implicit, so that a field of this type is set from any text as a string
  // field is.
  OwnText(std::string_view text) { Assign(text); }
  OwnText(const std::string& text) : OwnText(std::string_view(text)) {}
  OwnText(const char* text) : OwnText(std::string_view(text)) {}
  OwnText(const OwnText& other) : OwnText(other.View()) {}
  OwnText(OwnText&&) noexcept = default;
  OwnText& operator=(const OwnText& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }
  OwnText& operator=(OwnText&&) noexcept = default;

  std::string_view View() const {
    if (!block_) return {};
    return {block_.get() + sizeof(Size), Length()};
  }
  const char* c_str() const { return block_ ? block_.get() + sizeof(Size) : ""; }
  std::string str() const { return std::string(View()); }
  operator std::string() const { return str(); }

  friend bool operator==(const OwnText& a, const OwnText& b) { return a.View() == b.View(); }
  friend std::strong_ordering operator<=>(const OwnText& a, const OwnText& b) {
    return a.View().compare(b.View()) <=> 0;
  }

 private:
  // Four bytes of length: a message is short, and the block of a typical one
  // then fits the allocator's next smaller size.
  using Size = uint32_t;
  size_t Length() const {
    Size length = 0;
    std::memcpy(&length, block_.get(), sizeof length);
    return length;
  }
  void Assign(std::string_view text);

  std::unique_ptr<char[]> block_;  // null for the empty text
};

}  // namespace diag
