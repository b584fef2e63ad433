/*
 * Wraps a real ObjectStore and injects errors into chosen calls. An override that can fail asks
 * its Failure's Now(), which counts the call and decides: Fail then returns the failure value,
 * while Pass returns the real store's result. Both record the code that LastError gives, so
 * callers see injected and real errors in the same way. Close and commit act on the real store
 * even when they are made to fail.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/ObjectStore.h"

namespace vantrel::test {

// An object store that fails where a test says: each kind of call fails from
// its Nth call on (counted from 0) with a chosen code. Everything else goes to
// a real store.
class FailingStore : public store::ObjectStore {
 public:
  struct Failure {
    int from = std::numeric_limits<int>::max();
    std::uint32_t code = store::error::kGeneralFailure;
    int calls = 0;

    // Compares the old count and then adds one. With from = 1 the first call compares 0 and goes
    // through, the second compares 1 and fails, and so do later ones. Calls made before a test
    // sets from count too. The default from leaves the failure switched off.
    bool Now() { return calls++ >= from; }
  };

  explicit FailingStore(store::ObjectStore& inner) : inner_(inner) {}

  // Both OpenDatabase overloads count on open and both SeekAtLeast overloads on seek, so a call to
  // either brings the failure nearer.
  Failure create, open, seek, next, read, write, close, begin, commit;
  // What FindDamage reports in place of the real store's answer, when set.
  std::optional<std::string> damage;

  std::optional<std::vector<store::DatabaseInfo>> FindAllDatabases() override {
    return Pass(inner_.FindAllDatabases());
  }
  store::DatabaseId CreateDatabase(std::u16string_view name, std::uint32_t type,
                                   std::span<const store::SortOrder> sortOrders) override {
    if (create.Now()) return Fail(create, 0);
    return Pass(inner_.CreateDatabase(name, type, sortOrders));
  }
  bool DeleteDatabase(store::DatabaseId id) override { return Pass(inner_.DeleteDatabase(id)); }
  store::DatabaseHandle OpenDatabase(store::DatabaseId id, store::PropertyTag sortTag,
                                     store::ReadMode mode) override {
    if (open.Now()) return Fail(open, store::kInvalidHandle);
    return Pass(inner_.OpenDatabase(id, sortTag, mode));
  }
  store::DatabaseHandle OpenDatabase(std::u16string_view name, store::DatabaseId* id,
                                     store::PropertyTag sortTag, store::ReadMode mode) override {
    if (open.Now()) return Fail(open, store::kInvalidHandle);
    return Pass(inner_.OpenDatabase(name, id, sortTag, mode));
  }
  bool SeekAtLeast(store::DatabaseHandle handle, std::uint32_t value) override {
    if (seek.Now()) return Fail(seek, false);
    return Pass(inner_.SeekAtLeast(handle, value));
  }
  bool SeekAtLeast(store::DatabaseHandle handle, std::u16string_view value) override {
    if (seek.Now()) return Fail(seek, false);
    return Pass(inner_.SeekAtLeast(handle, value));
  }
  bool Next(store::DatabaseHandle handle) override {
    if (next.Now()) return Fail(next, false);
    return Pass(inner_.Next(handle));
  }
  bool ReadRecord(store::DatabaseHandle handle, std::vector<store::Property>& properties,
                  store::RecordId* id) override {
    // A failed read returns before the real store is asked, so properties and id keep what the
    // caller had in them.
    if (read.Now()) return Fail(read, false);
    return Pass(inner_.ReadRecord(handle, properties, id));
  }
  store::RecordId WriteRecord(store::DatabaseHandle handle,
                              std::span<const store::Property> properties) override {
    if (write.Now()) return Fail(write, 0u);
    return Pass(inner_.WriteRecord(handle, properties));
  }
  bool CloseDatabase(store::DatabaseHandle handle) override {
    // The handle is closed all the same, so that nothing stays open.
    const bool closed = Pass(inner_.CloseDatabase(handle));
    // Fail comes after Pass here, so the injected code replaces the one from the real close.
    if (close.Now()) return Fail(close, false);
    return closed;
  }
  bool Flush() override { return Pass(inner_.Flush()); }
  bool BeginTransaction() override {
    if (begin.Now()) return Fail(begin, false);
    return Pass(inner_.BeginTransaction());
  }
  bool CommitTransaction() override {
    // A commit that fails ends the transaction with nothing stored, as the
    // real store's does.
    if (commit.Now()) {
      inner_.RollbackTransaction();
      return Fail(commit, false);
    }
    return Pass(inner_.CommitTransaction());
  }
  void RollbackTransaction() override {
    inner_.RollbackTransaction();
    // The value is thrown away; the call is there to take over the real store's error code.
    Pass(0);
  }
  std::optional<std::string> FindDamage() override {
    // This Failure just carries the code and nothing is counted, so the damage is reported until a
    // test resets the field.
    if (damage) return Fail(Failure{0, store::error::kFileCorrupt}, damage);
    return Pass(inner_.FindDamage());
  }
  std::uint32_t LastError() const override { return lastError_; }
  std::string LastErrorMessage() const override { return "test failure"; }

 private:
  template <typename T>
  T Pass(T result) {
    // The real call ran while the argument was evaluated, so this reads the code it left.
    lastError_ = inner_.LastError();
    return result;
  }
  template <typename T>
  T Fail(const Failure& failure, T result) {
    lastError_ = failure.code;
    return result;
  }

  // Not owned: the real store must outlive this object.
  store::ObjectStore& inner_;
  std::uint32_t lastError_ = 0;
};

}  // namespace vantrel::test
