#pragma once
// A shared library opened the first time a layer needs it rather than when the program
// starts: a program that never uses the layer never loads the library nor what it
// depends on. The layer resolves the functions it calls into a table of its own; a
// library that is missing or lacks one of them leaves the table unusable, with the
// loader's reason in errore(), and the layer answers with its normal error.

#include <QString>

#include <dlfcn.h>

namespace velmo::system {

class Libreria {
public:
    // nome: the library's file name as the loader looks it up (its soname), or a path.
    explicit Libreria(const char* nome) : handle_(dlopen(nome, RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_)
            errore_ = ultimoErrore(nome);
    }
    // Never closed: the layer's table points into it for the rest of the process.
    Libreria(const Libreria&) = delete;
    Libreria& operator=(const Libreria&) = delete;

    template <class F>
    void risolvi(F& funzione, const char* simbolo)
    {
        funzione = nullptr;
        if (!handle_)
            return;
        dlerror();
        funzione = reinterpret_cast<F>(dlsym(handle_, simbolo));
        if (!funzione && errore_.isEmpty())
            errore_ = ultimoErrore(simbolo);
    }

    bool pronta() const { return errore_.isEmpty(); }
    const QString& errore() const { return errore_; }

private:
    static QString ultimoErrore(const char* nome)
    {
        const char* e = dlerror();
        return e ? QString::fromLocal8Bit(e) : QString::fromLatin1(nome);
    }

    void* handle_ = nullptr;
    QString errore_;
};

// The file of one of the program's own modules (nome without folder nor suffix: "velmo_pdf"):
// beside the program, else in the build's module folder (tests and benchmarks run from
// folders of their own). The bare file name when neither holds it, so the loader's
// message names it.
QString percorsoModulo(const QString& nome);

// The table of one library, opened once per process the first time it is asked for (see
// VELMO_LIBRERIA). Null when the library cannot be used.
template <class Tabella>
const Tabella* tabellaLibreria(const char* nome)
{
    static const Tabella* const pronta = [&]() -> const Tabella* {
        static Tabella tabella;
        Libreria libreria(nome);
        Tabella::risolvi(libreria, tabella);
        return libreria.pronta() ? &tabella : nullptr;
    }();
    return pronta;
}

} // namespace velmo::system

// A table of library functions: struct Tabella with one member per function (or object) that ELENCO(X)
// lists as X(name), under the library's own name and type, and the static risolvi() that
// fills them from an opened library.
#define VELMO_LIBRERIA_CAMPO(f) decltype(&::f) f = nullptr;
#define VELMO_LIBRERIA_RISOLVI(f) libreria.risolvi(tabella.f, #f);
#define VELMO_LIBRERIA(Tabella, ELENCO)                                                          \
    struct Tabella {                                                                             \
        ELENCO(VELMO_LIBRERIA_CAMPO)                                                             \
        static void risolvi(::velmo::system::Libreria& libreria, Tabella& tabella)               \
        {                                                                                        \
            ELENCO(VELMO_LIBRERIA_RISOLVI)                                                       \
        }                                                                                        \
    };
