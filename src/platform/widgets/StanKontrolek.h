#pragma once

#include <QHash>
#include <QVariant>

class QObject;
class QWidget;

// The values of a window's edits, lists, boxes and date fields at one moment,
// so that closing the window can tell whether the user has changed anything
// since it was filled.
class StanKontrolek
{
public:
    void Zapamietaj(const QWidget* okno);
    // Takes again the values of the controls in one part of the window, which
    // the window has just filled itself.
    void ZapamietajCzesc(const QWidget* czesc);
    bool Zmieniony(const QWidget* okno) const;

private:
    static QHash<const QObject*, QVariant> odczytaj(const QWidget* okno, const QWidget* czesc);

    QHash<const QObject*, QVariant> m_stan;
};
