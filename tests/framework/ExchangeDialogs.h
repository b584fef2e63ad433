/*
 * Pairs control ids of the two sample templates with plain members, so that one override of
 * DoDataExchange lists a dialog's fields together with their limits. The constructor hands the
 * template, the message service and the exchange flavour to the base class. The calls run as
 * written, so reordering them changes which field is handled first.
 */
#pragma once

#include <QString>
#include <cstdint>

#include "SampleTemplates.h"
#include "framework/DialogBase.h"

namespace vantrel::test {

// The product input exchange of the desktop, in its order and ranges.
class DesktopExchangeDialog : public ui::CDialogBase {
 public:
  explicit DesktopExchangeDialog(MessageService& messages)
      : CDialogBase(ProductInputTemplate(), messages, ui::DesktopExchange()) {}

  QString grade;
  float thickness = 0, width = 0, length = 0, allowance = 0;
  std::int32_t quantity = 0;
  int rotation = 0, division = 0;

 protected:
  void DoDataExchange(ui::DataExchange& dx) override {
    dx.ComboText(1014, grade, 16);
    dx.Real(1013, thickness, 0.0f, 9999.9f);
    dx.Real(1003, width, 0.0f, 9999.9f);
    dx.Real(1004, length, 0.0f, 9999.9f);
    dx.Real(1005, allowance, -99.9f, 99.9f);
    // The starting value 0 lies below this range, while the handheld range begins at 0.
    dx.Int(1006, quantity, 1, 999);
    dx.Radio(1018, rotation);
    dx.Radio(1020, division);
  }
};

// The device product input exchange: its own order, messages and quantity.
class HandheldExchangeDialog : public ui::CDialogBase {
 public:
  explicit HandheldExchangeDialog(MessageService& messages)
      : CDialogBase(HandheldTemplate(), messages, ui::HandheldExchange()) {}

  QString grade;
  float thickness = 0, allowance = 0;
  std::uint32_t quantity = 0;
  int rotation = -1, division = -1;

 protected:
  void DoDataExchange(ui::DataExchange& dx) override {
    // 1019 and 1014 carry the group mark in the handheld template; their partners 1013 and 1015
    // are not named here.
    dx.Radio(1019, rotation);
    dx.Real(1007, thickness, 0.0f, 9999.9f);
    dx.Real(1010, allowance, -99.9f, 99.9f);
    dx.UInt(1011, quantity, 0, 999);
    dx.ComboText(1005, grade, 16);
    dx.Radio(1014, division);
  }
};

}  // namespace vantrel::test
