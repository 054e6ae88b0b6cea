/*
 * Builds the process-wide state a document window expects and takes it down again around each
 * test. SetUp creates the database file, enters it in TabellaSet and gives the two server records
 * the program ids under which the factory members, built with the fixture object, offer real
 * servers. A window under test therefore works on the same file that valore and conta query
 * directly and that immagine fills. Printing is redirected as well: the printer hook sends it to
 * the file named by pdf, which immaginiStampate reads back. TearDown undoes the globals, because
 * they outlive the fixture object.
 */
#pragma once
// The documents windows' tests: a protocol database made from the schema with a few
// registrations, the generic data and image servers in process over it, the program
// folder in a work folder (tempOle under it), a pinned clock and the listings' printer
// writing a PDF.

#include "core/core_fixture.h"
#include "documents/tiff_fixture.h"
#include "support/dbfixture.h"

#include "core/caricadati.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/stampante.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "platform/ui/forms/screenshot.h"
#include "platform/zip/ziparchive.h"
#include "servers/generic/servergenerale.h"
#include "servers/immagini/serverimmagini.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>

namespace velmo::test {

class DocumentiFixture : public CoreFixture {
protected:
    // Number 20260000003 exists in area 001 and in area 002, so a number identifies a row only
    // together with its area. SetUp makes OPER7 the operator, without the privacy right:
    // 20260000004 is then private and another operator's, 20260000005 private but registered by
    // OPER7.
    static constexpr const char* Righe = R"sql(
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_SoggPrivacy, Tab_CodiceOpeReg)
VALUES ('001', 'E', '20260000003', 'N', 'OPER8'),
       ('001', 'U', '20260000004', 'S', 'OPER8'),
       ('001', 'E', '20260000005', 'S', 'OPER7'),
       ('002', 'E', '20260000003', 'S', 'OPER8');
)sql";

    void SetUp() override
    {
        CoreFixture::SetUp();
        system::setProgramFolder(work.path() + QStringLiteral("programma"));
        QDir().mkpath(work.path() + QStringLiteral("programma"));
        protocollo = work.file(QStringLiteral("protocollo.db"));
        createDatabase(protocollo, {QStringLiteral("protocollo.sql")}, QString::fromUtf8(Righe));
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        core::TabellaSet(0, 1) = protocollo;
        core::gSrvGenerale = {nullptr, progIdGenerale};
        core::gSrvImmagini = {nullptr, progIdImmagini};
        // Saved before it is replaced, as TearDown puts it back. The record then starts from its
        // defaults, so no field set elsewhere carries over.
        savedOperatore_ = core::gOperatore;
        core::gOperatore = core::DatiOperatore{};
        core::gOperatore.Codice = QStringLiteral("OPER7");
        core::gOperatore.Ente = QStringLiteral("001");
        core::gOperatore.AbilPrivacy = QStringLiteral("N");
        pdf = work.file(QStringLiteral("stampa.pdf"));
        // The path is copied into the function, which makes a new printer for each request. They
        // all write to the same file, so a second print replaces the first.
        core::impostaStampanteListati([f = pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(f);
            return p;
        });
    }

    void TearDown() override
    {
        core::impostaStampanteListati({});
        core::gOperatore = savedOperatore_;
        // The server records are emptied here, while the factories, which are members, still
        // exist.
        core::gSrvGenerale = {};
        core::gSrvImmagini = {};
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        system::setProgramFolder(QString());
        CoreFixture::TearDown();
    }

    QString tempOle() const { return work.path() + QStringLiteral("programma/tempOle/"); }
    QString valore(const QString& sql) const { return querySql(protocollo, sql); }
    int conta(const QString& sql) const { return querySql(protocollo, sql).toInt(); }

    // An image row straight into the database.
    void immagine(const QString& numero, const QByteArray& dati, const QString& compresso = QStringLiteral("0"),
                  const QString& tipo = QStringLiteral("D"), const QString& ente = QStringLiteral("001"))
    {
        QString hex = QString::fromLatin1(dati.toHex());
        execSql(protocollo, QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, "
                                           "Immagine, Compresso) VALUES ('%1', '%2', 'E', '%3', X'%4', %5)")
                                .arg(ente, tipo, numero, hex, compresso));
    }

    // The bytes of a zip archive holding `dati` under `nome`.
    QByteArray zip(const QString& nome, const QByteArray& dati) const
    {
        const QString cartella = work.path() + QStringLiteral("zip/");
        QDir().mkpath(cartella);
        writeFile(cartella + nome, dati);
        const zip::ZipResult z = zip::compressFiles(cartella, work.path() + QStringLiteral("archivio.zip"), {nome});
        QDir(cartella).removeRecursively();
        const QByteArray b = readFile(work.path() + QStringLiteral("archivio.zip"));
        QFile::remove(work.path() + QStringLiteral("archivio.zip"));
        // The result is looked at after the clean-up, so a failed compression leaves no files
        // behind either; it answers an empty array.
        return z.ok() ? b : QByteArray();
    }

    // Width and height of each image of the printed PDF, page by page ("page:WxH").
    QStringList immaginiStampate() const
    {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        p.waitForFinished(-1);
        QStringList out;
        const QStringList righe = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n');
        // The first two lines of the listing are its headings. Fields 0, 3 and 4 are page, width
        // and height: a line beginning "1 0 image 800 600" becomes "1:800x600". The empty last
        // line has too few fields and is skipped.
        for (qsizetype i = 2; i < righe.size(); ++i) {
            const QStringList c = righe.at(i).simplified().split(u' ');
            if (c.size() > 4)
                out << c.at(0) + u':' + c.at(3) + u'x' + c.at(4);
        }
        return out;
    }

    // A picture of a window for a person to look at: in VELMO_SCREENSHOT_DIR when it is
    // set, otherwise in the work folder.
    void salva(QWidget& w, const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString f = (env.isEmpty() ? work.path() : QString::fromLocal8Bit(env) + u'/') + nome;
        ASSERT_TRUE(ui::saveScreenshot(w, f));
        EXPECT_GT(QFileInfo(f).size(), 0);
    }

    // The bytes of a two-page PDF written by Qt.
    QByteArray pdfDiProva() const
    {
        const QString f = work.file(QStringLiteral("relazione.pdf"));
        {
            // The inner block ends the painter first and then the writer, so the PDF is complete
            // on disk before it is read and removed.
            QPdfWriter w(f);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter p(&w);
            QFont font(QStringLiteral("DejaVu Sans"), 14);
            p.setFont(font);
            p.drawText(QRect(0, 0, w.width(), 600), Qt::AlignCenter, QStringLiteral("Relazione tecnica"));
            font.setPointSize(10);
            p.setFont(font);
            for (int i = 0; i < 20; ++i)
                p.drawText(200, 1200 + i * 300, QStringLiteral("Riga %1 della relazione allegata al protocollo.").arg(i + 1));
            w.newPage();
            p.drawText(200, 1200, QStringLiteral("Seconda pagina."));
        }
        const QByteArray b = readFile(f);
        QFile::remove(f);
        return b;
    }

    QString protocollo, pdf;
    // Members are built in the order of declaration: the two program ids must stay above the
    // factories, which are initialised from them.
    const QString progIdGenerale = QStringLiteral("Test.GeneraleDocumenti");
    const QString progIdImmagini = QStringLiteral("Test.ImmaginiDocumenti");
    automation::ScopedFactory generale{progIdGenerale, [] { return std::make_shared<servers::ServerGenerale>(); }};
    automation::ScopedFactory immagini{progIdImmagini,
                                       [] { return std::make_shared<servers::immagini::ServerImmagini>(); }};

private:
    core::DatiOperatore savedOperatore_;
};

} // namespace velmo::test
