#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <initializer_list>
#include <vector>

#include "framework/ReportList.h"

namespace vantrel::test {

// A key pressed in a report list, and the row it goes to.
struct RowKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int row;
};

// Presses the keys in turn: each must leave its row focused, selected alone
// and in view, as a list of whole rows does.
inline void ExpectKeysReachRows(ui::CReportList& list, std::initializer_list<RowKey> keys) {
  for (const RowKey& k : keys) {
    QTest::keyClick(&list, k.key, k.modifiers);
    EXPECT_EQ(list.FocusedRow(), k.row) << k.key << " " << k.modifiers;
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{k.row}) << k.key << " " << k.modifiers;
    EXPECT_TRUE(list.IsRowVisible(k.row)) << k.key;
  }
}

}  // namespace vantrel::test
