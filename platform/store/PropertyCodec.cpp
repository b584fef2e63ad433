#include "platform/store/PropertyCodec.h"

#include <algorithm>

namespace vantrel::store {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, static_cast<std::uint16_t>(v));
  PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Reads little-endian values off the front of a blob; fails once it runs out.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool U16(std::uint16_t& v) {
    if (Left() < 2) return false;
    v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::uint16_t lo = 0, hi = 0;
    if (Left() < 4 || !U16(lo) || !U16(hi)) return false;
    v = lo | (std::uint32_t{hi} << 16);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

bool KnownType(std::uint16_t type) {
  return type == kTypeUint16 || type == kTypeUint32 || type == kTypeText;
}

// Record blobs are written in a compact form: a format byte, then per property
// a varint of (id << 3 | kind) and its value: types 18 and 19 as varints, a
// text as a varint count of code units followed by one byte per unit when
// every unit is below 0x80 (kind kAsciiText), else by the units as UTF-16
// little-endian (kind kWideText). Varints are LEB128, shortest form only, so
// a property set has exactly one blob. The empty set is the empty blob.
//
// Blobs of the older form (per property a 4-byte tag, then 2 or 4 bytes or a
// 4-byte count and UTF-16) are still read: stores on devices hold them. They
// start with the low byte of a type (18, 19 or 31), which the format byte is
// not.
constexpr std::uint8_t kCompactFormat = 0x01;
enum Kind : std::uint8_t { kNumber16 = 0, kNumber32 = 1, kAsciiText = 2, kWideText = 3 };
constexpr unsigned kKindBits = 3;
constexpr std::size_t kMaxVarintBytes = 10;  // enough for 64 bits

std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<std::uint8_t>(v | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(v);
  return out;
}

bool IsAscii(std::u16string_view text) {
  char16_t any = 0;
  for (char16_t c : text) any |= c;
  return any < 0x80;
}

// Reads the compact form off the front of a blob. Every read checks what is
// left, so a damaged blob fails instead of reading past its end.
class CompactReader {
 public:
  explicit CompactReader(std::span<const std::uint8_t> bytes)
      : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool AtEnd() const { return at_ == end_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }

  // A varint of at most `max`; false when cut short, longer than its
  // shortest form, or above `max`.
  bool Varint(std::uint64_t& v, std::uint64_t max) {
    if (at_ != end_ && *at_ < 0x80) {  // the common one-byte case
      v = *at_++;
      return v <= max;
    }
    v = 0;
    for (unsigned shift = 0; at_ != end_ && shift < 7 * kMaxVarintBytes; shift += 7) {
      const std::uint8_t byte = *at_++;
      const std::uint64_t bits = byte & 0x7Fu;
      if (shift > 0 && (bits << shift) >> shift != bits) return false;  // beyond 64 bits
      v |= bits << shift;
      if (byte < 0x80) return byte != 0 && v <= max;  // a final 0 byte is overlong
    }
    return false;
  }

  // `count` units of one byte each, every one below 0x80.
  bool AsciiText(std::size_t count, std::u16string& text) {
    if (count > Left()) return false;
    text.resize(count);
    std::uint8_t any = 0;
    for (char16_t& c : text) {
      any |= *at_;
      c = *at_++;
    }
    return any < 0x80;
  }

  // `count` UTF-16 little-endian units, at least one of them 0x80 or above
  // (else the text had been written one byte per unit).
  bool WideText(std::size_t count, std::u16string& text) {
    if (count > Left() / 2) return false;
    text.resize(count);
    char16_t any = 0;
    for (char16_t& c : text) {
      c = static_cast<char16_t>(at_[0] | (at_[1] << 8));
      any |= c;
      at_ += 2;
    }
    return any >= 0x80;
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

// The element at `count`, cleared: appended when `properties` has no more,
// else reused (its text keeps its buffer).
inline Property& NextProperty(std::vector<Property>& properties, std::size_t count) {
  if (count == properties.size()) properties.emplace_back();
  Property& p = properties[count];
  p.number = 0;
  p.text.clear();
  return p;
}

bool DecodeCompact(std::span<const std::uint8_t> blob, std::vector<Property>& properties) {
  // The format byte alone would be a second blob for the empty set.
  if (blob.size() < 2) return false;
  CompactReader in(blob.subspan(1));
  std::size_t count = 0;
  while (!in.AtEnd()) {
    Property& p = NextProperty(properties, count);
    std::uint64_t head = 0, value = 0;
    if (!in.Varint(head, (std::uint64_t{0xFFFF} << kKindBits) | 7)) return false;
    const auto id = static_cast<std::uint16_t>(head >> kKindBits);
    switch (head & 7) {
      case kNumber16:
        if (!in.Varint(value, 0xFFFF)) return false;
        p.tag = MakeTag(id, kTypeUint16);
        p.number = static_cast<std::uint32_t>(value);
        break;
      case kNumber32:
        if (!in.Varint(value, 0xFFFFFFFF)) return false;
        p.tag = MakeTag(id, kTypeUint32);
        p.number = static_cast<std::uint32_t>(value);
        break;
      case kAsciiText:
        if (!in.Varint(value, in.Left()) || !in.AsciiText(value, p.text)) return false;
        p.tag = MakeTag(id, kTypeText);
        break;
      case kWideText:
        if (!in.Varint(value, in.Left() / 2) || !in.WideText(value, p.text)) return false;
        p.tag = MakeTag(id, kTypeText);
        break;
      default:
        return false;
    }
    ++count;
  }
  properties.resize(count);
  return true;
}

bool DecodeOlder(std::span<const std::uint8_t> blob, std::vector<Property>& properties) {
  std::size_t count = 0;
  Reader in(blob);
  while (!in.AtEnd()) {
    Property& p = NextProperty(properties, count);
    if (!in.U32(p.tag)) return false;
    const std::uint16_t type = TagType(p.tag);
    if (type == kTypeUint16) {
      std::uint16_t v = 0;
      if (!in.U16(v)) return false;
      p.number = v;
    } else if (type == kTypeUint32) {
      if (!in.U32(p.number)) return false;
    } else if (type == kTypeText) {
      std::uint32_t length = 0;
      if (!in.U32(length) || length > in.Left() / 2) return false;
      p.text.resize(length);
      for (char16_t& c : p.text) {
        std::uint16_t v = 0;
        in.U16(v);
        c = v;
      }
    } else {
      return false;
    }
    ++count;
  }
  properties.resize(count);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeProperties(std::span<const Property> properties) {
  std::vector<std::uint8_t> out;
  EncodePropertiesInto(properties, out);
  return out;
}

void EncodePropertiesInto(std::span<const Property> properties, std::vector<std::uint8_t>& out) {
  if (properties.empty()) {
    out.clear();
    return;
  }
  // Sized for the longest form first, written through a pointer, then cut to
  // what was written: one bounds check per record instead of one per byte.
  std::size_t longest = 1;
  for (const Property& p : properties) longest += 3 + 5 + 2 * p.text.size();
  out.resize(longest);
  std::uint8_t* at = out.data();
  *at++ = kCompactFormat;
  for (const Property& p : properties) {
    const std::uint64_t id = TagId(p.tag);
    switch (TagType(p.tag)) {
      case kTypeUint16:
        at = PutVarint(at, id << kKindBits | kNumber16);
        at = PutVarint(at, p.number & 0xFFFFu);
        break;
      case kTypeUint32:
        at = PutVarint(at, id << kKindBits | kNumber32);
        at = PutVarint(at, p.number);
        break;
      default:
        if (IsAscii(p.text)) {
          at = PutVarint(at, id << kKindBits | kAsciiText);
          at = PutVarint(at, p.text.size());
          for (char16_t c : p.text) *at++ = static_cast<std::uint8_t>(c);
        } else {
          at = PutVarint(at, id << kKindBits | kWideText);
          at = PutVarint(at, p.text.size());
          for (char16_t c : p.text) {
            *at++ = static_cast<std::uint8_t>(c);
            *at++ = static_cast<std::uint8_t>(c >> 8);
          }
        }
        break;
    }
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

bool DecodePropertiesInto(std::span<const std::uint8_t> blob, std::vector<Property>& properties) {
  // Elements and their text buffers are reused, so reading record after
  // record into one vector allocates nothing once it has grown.
  if (!blob.empty() && blob[0] == kCompactFormat) return DecodeCompact(blob, properties);
  return DecodeOlder(blob, properties);
}

std::optional<std::vector<Property>> DecodeProperties(std::span<const std::uint8_t> blob) {
  std::vector<Property> properties;
  if (!DecodePropertiesInto(blob, properties)) return std::nullopt;
  return properties;
}

std::optional<std::string> CheckProperties(std::span<const Property> properties) {
  // Records have a handful of properties: comparing each with those before
  // it is cheaper than a set.
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const PropertyTag tag = properties[i].tag;
    if (!KnownType(TagType(tag)))
      return "property type " + std::to_string(TagType(tag)) + " is not 18, 19 or 31";
    for (std::size_t j = 0; j < i; ++j)
      if (TagId(properties[j].tag) == TagId(tag))
        return "property id " + std::to_string(TagId(tag)) + " is given twice";
  }
  return std::nullopt;
}

std::vector<std::uint8_t> TextSortBytes(std::u16string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c >> 8));
    out.push_back(static_cast<std::uint8_t>(c));
  }
  return out;
}

int CompareSortKeys(const SortKey& a, const SortKey& b) {
  auto number = [](const SortKey& k) { return k.kind == SortKey::Kind::Missing ? -1 : k.number; };
  const bool aText = a.kind == SortKey::Kind::Text, bText = b.kind == SortKey::Kind::Text;
  if (aText != bText) return aText ? 1 : -1;
  if (aText) {
    const auto [ai, bi] = std::mismatch(a.text.begin(), a.text.end(), b.text.begin(), b.text.end());
    if (ai == a.text.end()) return bi == b.text.end() ? 0 : -1;
    if (bi == b.text.end()) return 1;
    return *ai < *bi ? -1 : 1;
  }
  return number(a) < number(b) ? -1 : number(a) > number(b) ? 1 : 0;
}

SortKey SortKeyOf(std::span<const Property> properties, PropertyTag sortTag) {
  SortKey key;
  const auto it = std::find_if(properties.begin(), properties.end(),
                               [sortTag](const Property& p) { return p.tag == sortTag; });
  if (it == properties.end()) return key;
  if (TagType(sortTag) == kTypeText) {
    key.kind = SortKey::Kind::Text;
    key.text = TextSortBytes(it->text);
  } else {
    key.kind = SortKey::Kind::Number;
    key.number = TagType(sortTag) == kTypeUint16 ? (it->number & 0xFFFFu) : it->number;
  }
  return key;
}

std::vector<std::uint8_t> EncodeSortOrders(std::span<const SortOrder> orders) {
  std::vector<std::uint8_t> out;
  for (const SortOrder& o : orders) {
    PutU32(out, o.tag);
    PutU32(out, o.flags);
  }
  return out;
}

std::optional<std::vector<SortOrder>> DecodeSortOrders(std::span<const std::uint8_t> blob) {
  if (blob.size() % 8 != 0 || blob.size() / 8 > kMaxSortOrders) return std::nullopt;
  std::vector<SortOrder> orders(blob.size() / 8);
  Reader in(blob);
  for (SortOrder& o : orders) {
    in.U32(o.tag);
    in.U32(o.flags);
  }
  return orders;
}

std::vector<std::uint8_t> EncodeName(std::u16string_view name) {
  std::vector<std::uint8_t> out;
  out.reserve(name.size() * 2);
  for (char16_t c : name) PutU16(out, c);
  return out;
}

std::u16string DecodeName(std::span<const std::uint8_t> blob) {
  std::u16string name(blob.size() / 2, u'\0');
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char16_t>(blob[2 * i] | (blob[2 * i + 1] << 8));
  return name;
}

}  // namespace vantrel::store
