#pragma once
// The register of update steps: each entry is a routine with its place in a
// run. A named entry is gated by table SCRIPTS (it runs only while its name
// is missing there); an entry without a name runs at every update and gates
// itself where it needs to.
//
// The newer list is filled by PRegistraPassosNovos (UPassosNovos.cpp) and the
// older list by PRegistraPassosAnteriores (UPassosAnteriores.cpp): a step is
// added there with one line once it is built.
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

class TAtualizacaoBaseDados;
class TAtualizaBaseDados;

// Where in a run an entry is called.
enum class TMomentoPasso {
  CorrecoesAntesDaValidacao, // every-run repairs before the dictionary repair
  AposValidacao,             // every-run routines right after the dictionary repair
  Passos,                    // the ordered list of named steps (and the ungated calls among them)
  Finais,                    // every-run routines after the steps, before the lock is released
  AposLiberarTrava           // every-run routines after the lock is released
};

// TMotor is the engine whose routines the list holds.
template <typename TMotor> struct TPassoAtualizacao {
  TMomentoPasso momento = TMomentoPasso::Passos;
  double ordem = 0;  // place within its moment (the row of the list; ungated calls between rows take halves)
  QString nome;      // empty: ungated
  bool grava = true; // record the name in SCRIPTS on success
  // Receives the engine, the step name and the record flag.
  std::function<void(TMotor& motor, const QString& nome, bool grava)> rotina;
  QString titulo;    // the title of its error report, where the step has one of its own
  // The step leaves the update window's status bar alone (the text of the
  // step before stays shown); otherwise its name is shown as it starts.
  bool semProgresso = false;
};

template <typename TMotor> class TRegistroPassos {
public:
  using Passo = TPassoAtualizacao<TMotor>;

  void adiciona(Passo passo) { m_passos.append(std::move(passo)); }
  void adiciona(TMomentoPasso momento, double ordem, const QString& nome, bool grava,
                std::function<void(TMotor&, const QString&, bool)> rotina)
  {
    adiciona(Passo{momento, ordem, nome, grava, std::move(rotina)});
  }
  // The entries of one moment in their order (equal orders keep the order of registration).
  QList<Passo> doMomento(TMomentoPasso momento) const
  {
    QList<Passo> r;
    for (const Passo* p : entradasDoMomento(momento)) r.append(*p);
    return r;
  }
  // The same, without copying the entries (valid while none is added).
  QList<const Passo*> entradasDoMomento(TMomentoPasso momento) const
  {
    QList<const Passo*> r;
    for (const Passo& p : m_passos)
      if (p.momento == momento) r.append(&p);
    std::stable_sort(r.begin(), r.end(), [](const Passo* a, const Passo* b) { return a->ordem < b->ordem; });
    return r;
  }
  int quantidade() const { return int(m_passos.size()); }

private:
  QList<Passo> m_passos;
};

using TRegistroPassosNovos = TRegistroPassos<TAtualizacaoBaseDados>;
using TRegistroPassosAnteriores = TRegistroPassos<TAtualizaBaseDados>;

// The newer list, in run order.
void PRegistraPassosNovos(TRegistroPassosNovos& registro);
// The bodies of the older list's steps (moment Passos, the entry's position
// as its order; see UListaAnterior.h).
void PRegistraPassosAnteriores(TRegistroPassosAnteriores& registro);
