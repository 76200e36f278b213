#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The password prompt of a protected profile.
class TFormLogin : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLogin(QWidget* parent = nullptr);

    // The password typed, as the user typed it.
    QString haslo;

    // The hint line under the edit; the profile click hides it.
    QLabel* Podpowiedz() const { return m_podpowiedz; }
    QLineEdit* EditHaslo() const { return m_haslo; }

    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zaloguj();

    QLineEdit* m_haslo = nullptr;
    QLabel* m_podpowiedz = nullptr;
};
