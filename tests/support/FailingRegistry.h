/*
 * Wraps a real registry so that a test can make key creation or the writing of chosen values fail.
 * CreateKey hands out wrapped keys that refer back to this object, and through them each write
 * checks failingValues first and adds its name to setValues on success. Keys from OpenKey are the
 * real registry's own, so writes through them are neither refused nor recorded.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Registry.h"

namespace vantrel::test {

// A registry that fails where a test says: from the Nth CreateKey on, or when
// one of the named values is set. Everything else goes to a real registry.
class FailingRegistry : public registry::Registry {
 public:
  explicit FailingRegistry(registry::Registry& inner) : inner_(inner) {}

  int failCreateFrom = 1 << 30;         // CreateKey calls, counted from 0, that fail
  std::set<std::string> failingValues;  // SetBinary/SetString of these fail
  std::vector<std::string> setValues;   // every value set successfully, in order

  std::unique_ptr<registry::RegistryKey> OpenKey(registry::Hive hive,
                                                 std::string_view path) override {
    return inner_.OpenKey(hive, path);
  }

  std::unique_ptr<registry::RegistryKey> CreateKey(registry::Hive hive,
                                                   std::string_view path) override {
    // The counter rises on refused calls too. With failCreateFrom = 2, calls 0 and 1 go through,
    // and the third and later ones return null without reaching the real registry.
    if (creates_++ >= failCreateFrom) return nullptr;
    auto key = inner_.CreateKey(hive, path);
    return key ? std::make_unique<Key>(std::move(key), *this) : nullptr;
  }

 private:
  class Key : public registry::RegistryKey {
   public:
    // The wrapped key owns the real key but only refers to its FailingRegistry, which must outlive
    // it.
    Key(std::unique_ptr<registry::RegistryKey> inner, FailingRegistry& owner)
        : inner_(std::move(inner)), owner_(owner) {}
    bool QueryBinary(std::string_view name, std::span<std::uint8_t> buffer) override {
      return inner_->QueryBinary(name, buffer);
    }
    std::optional<std::vector<std::uint8_t>> QueryBinary(std::string_view name) override {
      return inner_->QueryBinary(name);
    }
    std::optional<std::string> QueryString(std::string_view name) override {
      return inner_->QueryString(name);
    }
    bool SetBinary(std::string_view name, std::span<const std::uint8_t> bytes) override {
      // The order matters: a refused name stops at Allowed, so the real key is not written and
      // nothing is recorded.
      return Allowed(name) && Record(name, inner_->SetBinary(name, bytes));
    }
    bool SetString(std::string_view name, std::string_view utf8) override {
      return Allowed(name) && Record(name, inner_->SetString(name, utf8));
    }
    bool DeleteValue(std::string_view name) override { return inner_->DeleteValue(name); }

   private:
    bool Allowed(std::string_view name) const {
      return !owner_.failingValues.contains(std::string(name));
    }
    bool Record(std::string_view name, bool ok) {
      if (ok) owner_.setValues.emplace_back(name);
      return ok;
    }
    std::unique_ptr<registry::RegistryKey> inner_;
    FailingRegistry& owner_;
  };

  registry::Registry& inner_;
  int creates_ = 0;
};

}  // namespace vantrel::test
