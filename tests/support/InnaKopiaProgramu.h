#pragma once

#include <QProcess>
#include <QString>

// Another copy of the program on the same data file, in a process of its own
// (tests/helpers/ZapisPacjentowWPetli.cpp): it saves new patients (surname
// "Drugi") one by one until it is stopped. Its first save holds the file's
// write lock for half a second after zapisuje() returns, so what the test
// starts then meets a copy in the middle of writing.
class InnaKopiaProgramu
{
public:
    struct Wynik {
        int zapisane = -1;
        int bledy = -1;
        QString pierwszyBlad;
    };

    // The stop file is created by zatrzymaj(); it must not exist yet.
    InnaKopiaProgramu(const QString& plikBazy, const QString& plikStopu);
    ~InnaKopiaProgramu();
    InnaKopiaProgramu(const InnaKopiaProgramu&) = delete;
    InnaKopiaProgramu& operator=(const InnaKopiaProgramu&) = delete;

    // True once the first save is under way.
    bool zapisuje();
    // Stops the loop and tells how its saves went.
    Wynik zatrzymaj();

private:
    QString m_stop;
    QProcess m_proces;
};
