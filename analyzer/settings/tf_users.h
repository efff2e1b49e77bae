#pragma once

#include <QDialog>

class FocusHighlight;
class QButtonGroup;
class TF_DataMod;
class UserListModel;

namespace Ui {
class TF_Users;
}

// The users window: the analyzer's accounts in a grid, and an editor that
// adds, changes and deletes them. Browse mode lets the user pick a row and
// press New, Modify or Delete; edit mode enables the fields with Save and
// Cancel. Passwords are stored as hashes: the editor shows a mask for an
// existing password, and saving the mask unchanged keeps the stored hash.
class TF_Users : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Users(TF_DataMod &dataMod, QWidget *parent = nullptr);
    ~TF_Users() override;

    // The text size of the main window's grids, copied before showing.
    void setGridFontSize(int pointSize);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the editor's label says; kept so that a language change can say
    // it again in the new language.
    enum class EditorTitle { Design, NewUser, EditUser, AddUser };

    void FormActivate();
    void SetUserBrowseMode(bool browse);
    void HG_UsersClick();
    void B_New_UserClick();
    void B_Edit_UserClick();
    void B_Del_UserClick();
    void B_Save_UserClick();
    void B_Cancel_UserClick();

    void deleteUser(const QString &username);
    int selectedRow() const;
    void selectRow(int row);
    void clearAccountKind();
    void setEditorTitle(EditorTitle title);
    void retranslateEditorTitle();

    TF_DataMod &m_dataMod;
    Ui::TF_Users *m_ui;
    UserListModel *m_users;
    QButtonGroup *m_accountKind;
    FocusHighlight *m_focusHighlight;
    EditorTitle m_editorTitle = EditorTitle::Design;
    // Save inserts a new account rather than updating the selected one.
    bool m_userIsNew = false;
};
