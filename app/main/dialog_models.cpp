#include "dialog_models.h"

namespace zeriko {

void LoginDialogModel::setBusy(bool busy) {
    busy_ = busy;
    Q_EMIT changed();
}

void LoginDialogModel::setError(const QString& error) {
    error_ = error;
    Q_EMIT changed();
}

void ResetDialogModel::setState(bool busy, bool sent, const QString& error) {
    busy_ = busy;
    sent_ = sent;
    error_ = error;
    Q_EMIT changed();
}

}  // namespace zeriko
