/*
 * Turns the menu description text into a flat list of items, each with its level, its parent's
 * name and its dotted position. The parser goes over the lines once, keeping a stack of open
 * blocks and one counter per level: these two give an item its position, and a property line goes
 * to the block on top of the stack. The first malformed line ends the parse with nullopt, so a
 * caller gets a whole description or none. The text comes from a file through
 * leggiDescrizioneMenu, or from the compiled-in resource through descrizioneMenu, which parses it
 * once and ends the program if that fails.
 */
#include "shell/menudescrizione.h"

#include "platform/system/system.h"

#include <QFile>
#include <QStringList>

namespace velmo::shell {

// The pointer aims into voci, so it holds only until the vector grows or the description is
// destroyed.
const VoceMenu* DescrizioneMenu::voce(const QString& nome) const
{
    for (const VoceMenu& v : voci)
        if (v.nome == nome)
            return &v;
    return nullptr;
}

namespace menudetail {

std::optional<Apertura> aperturaDa(const QString& testo)
{
    // Matched with case. Nessuna has no entry: an item that opens nothing leaves the property out,
    // and writing that name is an error.
    static const std::pair<const char*, Apertura> nomi[] = {
        {"Figlio", Apertura::Figlio},
        {"FiglioSenzaFuoco", Apertura::FiglioSenzaFuoco},
        {"FiglioRilasciato", Apertura::FiglioRilasciato},
        {"Modale", Apertura::Modale},
        {"NonModale", Apertura::NonModale},
    };
    for (const auto& [nome, a] : nomi)
        if (testo == QLatin1String(nome))
            return a;
    return std::nullopt;
}

// A quoted value loses its first and last character, as the function-list builder reads
// captions; a bare value is taken as it stands.
QString valoreDa(const QString& grezzo)
{
    const QString v = grezzo.trimmed();
    // The size test leaves a lone quote as it stands, since it would count as both the first and
    // the last character. Blanks between the quotes are kept.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace menudetail

std::optional<DescrizioneMenu> analizzaDescrizioneMenu(const QByteArray& testo, QString* errore)
{
    using namespace menudetail;
    DescrizioneMenu d;
    // Open blocks: -1 for the form block, otherwise the index of the item in d.voci.
    std::vector<int> aperti;
    std::vector<int> contatori(1, 0); // contatori[l]: items seen so far at level l
    bool formChiuso = false;
    const QStringList righe = QString::fromUtf8(testo).split(QLatin1Char('\n'));

    // Its result is always nullopt, so "return fallisci(...)" both reports and leaves. motivo is
    // filled in last, so a "%1" inside it is not taken for a placeholder.
    auto fallisci = [&](int riga, const QString& motivo) {
        if (errore)
            *errore = QStringLiteral("MdiMenu riga %1: %2").arg(riga).arg(motivo);
        return std::optional<DescrizioneMenu>();
    };

    for (int n = 0; n < righe.size(); ++n) {
        const int riga = n + 1;
        const QString linea = righe.at(n).trimmed();
        // Skipped before the formChiuso test, so blank lines and comments may still follow the
        // last End.
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('\'')))
            continue;
        if (formChiuso)
            return fallisci(riga, QStringLiteral("testo dopo la fine del form"));

        // Must be tested before the plain "Begin " below, which this marker also starts with; the
        // other way round each item would be refused as an unknown block.
        if (linea.startsWith(QLatin1String(kMarcatoreMenu))) {
            if (aperti.empty())
                return fallisci(riga, QStringLiteral("voce fuori dal form"));
            VoceMenu v;
            v.nome = linea.mid(int(sizeof(kMarcatoreMenu)) - 1).trimmed();
            if (v.nome.isEmpty() || v.nome.contains(QLatin1Char(' ')))
                return fallisci(riga, QStringLiteral("nome di voce non valido"));
            // Names must be unique because voce() answers the first match and would hide a second
            // one.
            if (d.voce(v.nome))
                return fallisci(riga, QStringLiteral("voce ripetuta ") + v.nome);
            // With only the form block open the size is 1, the menu bar's level; each open item
            // adds one.
            v.livello = int(aperti.size());
            if (int(contatori.size()) <= v.livello)
                contatori.resize(v.livello + 1, 0);
            // Counted before Visible is read, so hidden items take a number too and hiding one
            // does not shift its siblings. The first item inside the second menu finds
            // contatori[1] = 2 and contatori[2] = 1, which gives "2.1".
            ++contatori[v.livello];
            QStringList pos;
            for (int l = 1; l <= v.livello; ++l)
                pos << QString::number(contatori[l]);
            v.posizione = pos.join(QLatin1Char('.'));
            if (aperti.back() >= 0) {
                // This reference must not be used after the push_back below, which may move the
                // vector's elements; for the same reason aperti holds indexes and not pointers.
                VoceMenu& padre = d.voci[aperti.back()];
                padre.sottomenu = true;
                v.genitore = padre.nome;
            }
            aperti.push_back(int(d.voci.size()));
            d.voci.push_back(v);
            continue;
        }
        if (linea.startsWith(QLatin1String("Begin "))) {
            if (!aperti.empty())
                return fallisci(riga, QStringLiteral("blocco sconosciuto dentro il form"));
            aperti.push_back(-1);
            continue;
        }
        if (linea == QLatin1String("End")) {
            if (aperti.empty())
                return fallisci(riga, QStringLiteral("End senza Begin"));
            // The items of the level below restart from 1 under the next parent.
            const int livelloChiuso = int(aperti.size());
            // Closing an item of level 1 finds two open blocks, so contatori[2] goes back to 0
            // while contatori[1] keeps counting the siblings.
            if (int(contatori.size()) > livelloChiuso)
                contatori[livelloChiuso] = 0;
            aperti.pop_back();
            if (aperti.empty())
                formChiuso = true;
            continue;
        }

        const int uguale = linea.indexOf(QLatin1Char('='));
        // Refuses a line without "=" (-1) and one with no name before it (0). The first "=" splits
        // the line, so a value may hold others.
        if (uguale <= 0 || aperti.empty())
            return fallisci(riga, QStringLiteral("riga non riconosciuta"));
        const QString nome = linea.left(uguale).trimmed();
        const QString valore = valoreDa(linea.mid(uguale + 1));
        // Other properties of the form block are passed over, while an unknown one inside an item
        // is an error.
        if (aperti.back() < 0) {
            if (nome == QLatin1String("Caption"))
                d.captionFinestra = valore;
            continue;
        }
        VoceMenu& v = d.voci[aperti.back()];
        // For the flags 0 is false and any other number, -1 included, is true; text that is not a
        // number reads as 0.
        if (nome == QLatin1String("Caption"))
            v.caption = valore;
        else if (nome == QLatin1String("Tag"))
            v.tag = valore;
        else if (nome == QLatin1String("Visible"))
            v.visibile = valore.toInt() != 0;
        else if (nome == QLatin1String("Enabled"))
            v.abilitato = valore.toInt() != 0;
        else if (nome == QLatin1String("WindowList"))
            v.elencoFinestre = valore.toInt() != 0;
        else if (nome == QLatin1String("Form"))
            v.form = valore;
        else if (nome == QLatin1String("TagForm"))
            v.tagForm = valore;
        else if (nome == QLatin1String("Scostamento"))
            v.scostamento = valore.toInt();
        else if (nome == QLatin1String("Apertura")) {
            const auto a = aperturaDa(valore);
            if (!a)
                return fallisci(riga, QStringLiteral("apertura sconosciuta ") + valore);
            v.apertura = *a;
        } else {
            return fallisci(riga, QStringLiteral("proprietà sconosciuta ") + nome);
        }
    }
    if (!formChiuso)
        return fallisci(int(righe.size()), QStringLiteral("blocchi non chiusi"));
    for (const VoceMenu& v : d.voci) {
        if (v.form.isEmpty() != (v.apertura == Apertura::Nessuna))
            return fallisci(0, QStringLiteral("Form e Apertura vanno insieme: ") + v.nome);
    }
    return d;
}

std::optional<DescrizioneMenu> leggiDescrizioneMenu(const QString& percorsoFile, QString* errore)
{
    QFile f(percorso(percorsoFile));
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = f.errorString();
        return std::nullopt;
    }
    return analizzaDescrizioneMenu(f.readAll(), errore);
}

QByteArray testoDescrizioneMenu()
{
    QFile f(QStringLiteral(":/shell/MdiMenu.frm"));
    // An empty answer is no valid description: the parser refuses it because no form block was
    // ever closed.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

const DescrizioneMenu& descrizioneMenu()
{
    // Built on the first call and constant afterwards, so pointers obtained from its voce() stay
    // good while the program runs.
    static const DescrizioneMenu d = [] {
        QString errore;
        auto letta = analizzaDescrizioneMenu(testoDescrizioneMenu(), &errore);
        if (!letta)
            qFatal("%s", qPrintable(errore));
        return *letta;
    }();
    return d;
}

QString percorsoDescrizioneMenu()
{
    return system::programFolder() + QStringLiteral("\\MdiMenu.frm");
}

} // namespace velmo::shell
