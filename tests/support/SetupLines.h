#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace vantrel::test {

// The progress lines of a handheld setup, as its run reports them.
using SetupLines = std::vector<std::string>;

// The line of a connection made.
inline const std::string kConnected = "RAPI接続初期化中．．．成功.";
// The four database steps of a setup that wrote its databases.
inline const SetupLines kDatabaseSteps = {
    "コンボボックス用鋼種データベース削除中．．．成功.",
    "商品コードデータベース削除中．．．成功.",
    "コンボボックス用鋼種データベース作成中．．．成功.",
    "商品コードデータレコード挿入中．．．成功.",
};
// The last lines of a setup that completed, and of one that failed.
inline const SetupLines kCompleted = {"デバイス接続解除中.", "セットアップ完了."};
inline const SetupLines kFailed = {"デバイス接続解除中.", "セットアップ失敗."};

// The parts one after the other.
inline SetupLines Join(std::initializer_list<SetupLines> parts) {
  SetupLines lines;
  for (const SetupLines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

}  // namespace vantrel::test
