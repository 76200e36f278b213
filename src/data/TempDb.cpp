// Writes an empty practice data file with the current schema and one profile:
// the template the program copies for every new data file.
#include "data/Schemat.h"
#include "platform/DatabaseConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrin_tempdb <file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile::remove(path);
    QFile empty(path);
    if (!empty.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    empty.close();

    bool ok = false;
    {
        DatabaseConnection connection(QStringLiteral("tempdb"), false);
        connection.setFileName(path);
        QString error;
        ok = connection.open() && AktualizujSchemat(connection.database(), &error);
        if (ok) {
            // A new data file made from the template is current: opening it
            // writes nothing.
            ZgodaNaZapis zgoda(connection.database());
            ok = ZapewnijIndeksy(connection.database(), zgoda);
            QSqlQuery q(connection.database());
            ok = ok &&
                 q.exec(QStringLiteral(
                     "insert into D_SWIAD (PROFIL_NAZWA, PROFIL_NR, TYP_PROFILU, SZABLONY_WLASNE) "
                     "values ('profil 1', '1', 0, 0)"));
        }
        if (!ok)
            std::fprintf(stderr, "%s: %s\n", argv[1],
                         qPrintable(error.isEmpty() ? connection.lastError() : error));
    }
    if (!ok)
        QFile::remove(path);
    return ok ? 0 : 1;
}
