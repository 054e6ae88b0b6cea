/*
 * Exercises the start-up folders and the background picture on a real work folder. One pair of
 * tests compares a bare folder with a partly filled one. The last test measures the picture before
 * and after a JPG is saved beside the program.
 */
#include "shell/sfondo.h"

#include "platform/system/system.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::shell::PreparaCartelle;

namespace {

bool esiste(const QString& p)
{
    return QFile::exists(p);
}

TEST(Sfondo, MissingFoldersAreCreatedWithTheirContents)
{
    test::WorkDir dir;
    // The last character is cut off because the paths below add their own "/".
    const QString c = dir.path().chopped(1);
    PreparaCartelle(c);
    for (const char* sotto : {"tempOle", "temp", "documenti/appoimg", "documenti/Appoggio",
                              "documenti/transitoIMG", "StoricoEMail", "New"}) {
        SCOPED_TRACE(sotto);
        EXPECT_TRUE(QDir(c + "/" + sotto).exists());
    }
    EXPECT_EQ(test::readFile(c + "/StoricoEMail/StoricoEMail.txt"), "\r\n");
    EXPECT_EQ(test::readFile(c + "/New/Scarico.txt"), "\r\n");
    EXPECT_EQ(test::readFile(c + "/Scarico.txt"), "\r\n");
}

TEST(Sfondo, ExistingFoldersKeepTheirContentsAsTheyAre)
{
    test::WorkDir dir;
    const QString c = dir.path().chopped(1);
    // The parents exist but are empty, so a missing subfolder or text file afterwards shows that
    // content is written only with a new folder.
    QDir().mkpath(c + "/documenti");
    QDir().mkpath(c + "/StoricoEMail");
    QDir().mkpath(c + "/New");
    test::writeFile(c + "/Scarico.txt", "dati");
    PreparaCartelle(c);
    EXPECT_FALSE(QDir(c + "/documenti/appoimg").exists());
    EXPECT_FALSE(esiste(c + "/StoricoEMail/StoricoEMail.txt"));
    EXPECT_FALSE(esiste(c + "/New/Scarico.txt"));
    EXPECT_EQ(test::readFile(c + "/Scarico.txt"), "dati");
    EXPECT_TRUE(QDir(c + "/tempOle").exists());
}

TEST(Sfondo, PictureBesideTheProgramReplacesTheDrawnOne)
{
    test::WorkDir dir;
    system::setProgramFolder(dir.path());
    {
        // This object is gone before the file is saved; the second one has to look for the picture
        // afresh.
        shell::Sfondo disegnato;
        EXPECT_EQ(disegnato.immagine().size(), QSize(800, 600));
    }
    QPixmap p(40, 30);
    p.fill(Qt::red);
    ASSERT_TRUE(p.save(dir.file("Sfondo.jpg"), "JPG"));
    {
        shell::Sfondo s;
        EXPECT_EQ(s.immagine().size(), QSize(40, 30));
    }
    // The program folder is shared by the process, so it is emptied again for later tests.
    system::setProgramFolder(QString());
}

} // namespace
