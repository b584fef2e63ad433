#include "platform/text/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vantrel::text {

namespace {

// One conversion descriptor per direction and thread: opening one costs far
// more than a short conversion, and a descriptor must not be shared between
// threads while it converts.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to `out`. Returns 0 when all
  // of it was converted, else the errno of the first sequence that could not
  // be (EILSEQ invalid or unrepresentable, EINVAL cut off at the end), with
  // `in` advanced to that sequence. Output goes through a fixed buffer, so a
  // text full of bad bytes, converted piece by piece, stays linear.
  int Convert(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    int result = 0;
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, outPtr);
      if (rc != static_cast<std::size_t>(-1)) break;
      if (error != E2BIG) {
        result = error;
        break;
      }
    }
    in.remove_prefix(in.size() - inLeft);
    return result;
  }

 private:
  iconv_t cd_;
};

Converter& FromCp932() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& ToCp932() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& Cp932ToUtf16Le() {
  thread_local Converter converter("UTF-16LE", "CP932");
  return converter;
}

Converter& Utf16LeToCp932() {
  thread_local Converter converter("CP932", "UTF-16LE");
  return converter;
}

Converter& Utf8ToUtf16Le() {
  thread_local Converter converter("UTF-16LE", "UTF-8");
  return converter;
}

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

std::optional<std::string> ConvertStrict(Converter& converter, std::string_view in) {
  if (!converter.Ok()) return std::nullopt;
  std::string out;
  out.reserve(in.size());
  if (converter.Convert(in, out) != 0) return std::nullopt;
  return out;
}

// UTF-16 code units from the little-endian bytes iconv gives.
std::u16string FromUtf16Le(const std::string& bytes) {
  std::u16string utf16;
  utf16.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    utf16.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8));
  return utf16;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  return ConvertStrict(FromCp932(), cp932);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  return ConvertStrict(ToCp932(), utf8);
}

std::optional<std::u16string> Cp932ToUtf16(std::string_view cp932) {
  // Most texts (product codes above all) are plain ASCII, which CP932 keeps as
  // it is: no converter needed.
  if (std::all_of(cp932.begin(), cp932.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::u16string(cp932.begin(), cp932.end());
  const std::optional<std::string> bytes = ConvertStrict(Cp932ToUtf16Le(), cp932);
  if (!bytes) return std::nullopt;
  return FromUtf16Le(*bytes);
}

std::optional<std::string> Utf16ToCp932(std::u16string_view utf16) {
  std::string bytes;
  bytes.reserve(utf16.size() * 2);
  for (const char16_t unit : utf16) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return ConvertStrict(Utf16LeToCp932(), bytes);
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  Converter& converter = FromCp932();
  std::string out;
  out.reserve(cp932.size());
  if (!converter.Ok()) {
    // Without a converter only plain ASCII can be shown as it is.
    for (const char c : cp932) {
      if (static_cast<unsigned char>(c) < 0x80) {
        out += c;
      } else {
        out += kReplacement;
      }
    }
    return out;
  }
  while (converter.Convert(cp932, out) != 0) {
    // An unassigned pair is one bad character; a lead byte followed by
    // anything that cannot trail it is bad alone, so the byte after it (often
    // a comma or a letter) still shows.
    std::size_t bad = 1;
    if (cp932.size() >= 2 && IsLeadByte(static_cast<unsigned char>(cp932[0])) &&
        IsTrailByte(static_cast<unsigned char>(cp932[1])) &&
        static_cast<unsigned char>(cp932[1]) >= 0x80) {
      bad = 2;
    }
    out += kReplacement;
    cp932.remove_prefix(bad);
  }
  return out;
}

std::u16string Cp932ToUtf16Lossy(std::string_view cp932) {
  if (std::optional<std::u16string> utf16 = Cp932ToUtf16(cp932)) return std::move(*utf16);
  return Utf8ToUtf16(Cp932ToUtf8Lossy(cp932)).value_or(u"");
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  const std::optional<std::string> bytes = ConvertStrict(Utf8ToUtf16Le(), utf8);
  if (!bytes) return std::nullopt;
  return FromUtf16Le(*bytes);
}

std::string Utf16ToUtf8Lossy(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(out, unit);
    } else if (unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
               utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, 0xFFFD);  // a surrogate without its partner
    }
  }
  return out;
}

std::optional<std::size_t> Cp932Width(std::string_view utf8) {
  const std::optional<std::string> cp932 = Utf8ToCp932(utf8);
  if (!cp932) return std::nullopt;
  return cp932->size();
}

std::string_view TruncateCp932(std::string_view cp932, std::size_t maxBytes) {
  if (cp932.size() <= maxBytes) return cp932;
  std::size_t end = 0;
  while (end < maxBytes) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(cp932[end])) ? 2 : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  return cp932.substr(0, end);
}

}  // namespace vantrel::text
