// A workstation's e-mail desk without a person: scrivania_email <database> <folder> <n>
// <correspondent> opens the desk on <database> (set "PROTOCOLLO", area "001", program
// folder <folder>), chooses the provisional message <n>, gives it the correspondent,
// writes "pronta" and presses "Protocolla" when a line arrives on its input. It writes the number
// obtained ("" when none) on its last line; the boxes go to the standard error.

#include "core/records.h"
#include "core/serverremoto.h"
#include "core/caricadati.h"
#include "documents/frmprotemail.h"
#include "documents/registrazioni.h"
#include "platform/system/system.h"
#include "platform/ui/forms/form.h"
#include "servers/generic/servergenerale.h"
#include "servers/immagini/serverimmagini.h"
#include "servers/posta/serverposta.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace velmo;
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "uso: scrivania_email <database> <cartella> <provvisorio> <corrispondente>\n");
        return 2;
    }
    system::setProgramFolder(args.at(2));
    core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    core::TabellaSet(0, 1) = args.at(1);
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    core::gOperatore.Ufficio = QStringLiteral("UPROT");
    core::gOperatore.Email = QStringLiteral("a.bruni@valdoria.invalid");
    core::gSrvGenerale.ProgID = QStringLiteral("Vantoro.Generale");
    core::gSrvProtocollo.ProgID = QStringLiteral("Tarven.Protocollo");
    core::gSrvImmagini.ProgID = QStringLiteral("Peldra.Immagini");
    core::gSrvPosta.ProgID = QStringLiteral("Fenvol.Posta");
    servers::registraServerGenerale(core::gSrvGenerale.ProgID);
    servers::registraServerProtocollo(core::gSrvProtocollo.ProgID);
    servers::registraServerImmagini(core::gSrvImmagini.ProgID);
    servers::registraServerPosta(core::gSrvPosta.ProgID);
    documents::registraFormDocumenti();

    auto form = ui::createForm(documents::NomeFrmProtEmail);
    auto& f = dynamic_cast<documents::FrmProtEmail&>(*form);
    f.activate();
    f.cbcarica_Click();
    int riga = -1;
    for (int r = 1; r < f.flxProtEml->rows(); ++r)
        if (f.flxProtEml->textMatrix(r, 0) == args.at(3))
            riga = r;
    if (riga > 0) {
        f.flxProtEml->setRow(riga);
        f.flxProtEml->setCol(1);
        f.txtMitNuovo->setText(args.at(4));
    }
    std::printf("pronta\n");
    std::fflush(stdout);
    // Both desks press "Protocolla" at the same moment: when the test writes a line.
    char via[8];
    if (!std::fgets(via, sizeof via, stdin))
        return 3;
    f.cbprotocolla_Click();
    std::printf("%s\n", qPrintable(f.ProtoGenerale->text()));
    f.Unload();
    servers::protocollo::chiudiArchivio();
    servers::chiudiLettureTenute();
    return 0;
}
