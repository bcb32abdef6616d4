#pragma once
// What the About dialog says: the features, the plans and where to get help.

#include "dialog_models.h"

namespace zeriko {

// The dialog's title, paragraphs in order and its Support and Rate actions
// (indexes kSupportAction and kRateAction).
void fillAboutDialog(InfoDialogModel& model, const QString& supportEmail, const QString& website);

inline constexpr int kSupportAction = 0;
inline constexpr int kRateAction = 1;

}  // namespace zeriko
