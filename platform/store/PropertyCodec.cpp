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

}  // namespace

std::vector<std::uint8_t> EncodeProperties(std::span<const Property> properties) {
  std::vector<std::uint8_t> out;
  EncodePropertiesInto(properties, out);
  return out;
}

void EncodePropertiesInto(std::span<const Property> properties, std::vector<std::uint8_t>& out) {
  out.clear();
  for (const Property& p : properties) {
    PutU32(out, p.tag);
    switch (TagType(p.tag)) {
      case kTypeUint16:
        PutU16(out, static_cast<std::uint16_t>(p.number));
        break;
      case kTypeUint32:
        PutU32(out, p.number);
        break;
      default:
        PutU32(out, static_cast<std::uint32_t>(p.text.size()));
        for (char16_t c : p.text) PutU16(out, c);
        break;
    }
  }
}

bool DecodePropertiesInto(std::span<const std::uint8_t> blob, std::vector<Property>& properties) {
  // Elements and their text buffers are reused, so reading record after
  // record into one vector allocates nothing once it has grown.
  std::size_t count = 0;
  Reader in(blob);
  while (!in.AtEnd()) {
    if (count == properties.size()) properties.emplace_back();
    Property& p = properties[count];
    if (!in.U32(p.tag)) return false;
    p.number = 0;
    p.text.clear();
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
