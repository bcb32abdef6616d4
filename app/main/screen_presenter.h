#pragma once
// How the screen state shows dialogs without knowing widgets: the screen
// implements this.

namespace zeriko {

class ChoiceDialogModel;
class InfoDialogModel;
class LoginDialogModel;
class QuestionDialogModel;
class ResetDialogModel;

class ScreenPresenter {
public:
    virtual ~ScreenPresenter() = default;
    // Dialogs go over the screen only while it is shown.
    virtual bool isShown() const = 0;
    // Modal over the screen until the model closes or goes away.
    virtual void showLoginDialog(LoginDialogModel& model) = 0;
    virtual void showResetDialog(ResetDialogModel& model) = 0;
    virtual void showQuestion(QuestionDialogModel& model) = 0;
    virtual void showInfo(InfoDialogModel& model) = 0;
    virtual void showChoice(ChoiceDialogModel& model) = 0;
};

}  // namespace zeriko
