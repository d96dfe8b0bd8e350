#pragma once
// The older half of a database update: the older list of 167 named steps,
// run before the newer one. A step runs only while its name is missing from
// SCRIPTS, shows its name in status panel 0, works in the connection's
// transaction and is recorded when every one of its actions ran; how it
// reacts to a failure is given by its entry (UListaAnterior.h).
//
// A step this version does not carry yet: on a database this program created
// (one in the shape of the data dictionary before the repair, with no step
// recorded that this version does not carry) it is left unrecorded and the
// walk goes on, so it runs at the first update of a version that carries it;
// on an older database it stops the walk, named in panel 0 and in the error
// report, because the steps after it count on it.
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/URegistroPassos.h"
#include <QHash>

class TAtualizaBaseDados : public TUtilsAtualizaBD {
public:
  TAtualizaBaseDados(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro, bool integracaoOffline);

  // Runs the list in order under the update lock. When a failure escapes a
  // step, the connection's transaction is rolled back, "Erro na atualização
  // do banco de dados." is reported with the cause, and no further step runs.
  void PExecutaAtualizacaoAnterior();

  // The step bodies by entry position (filled by PRegistraPassosAnteriores;
  // tests add their own).
  TRegistroPassosAnteriores& passos() { return m_passos; }
  // The entries walked (the program's list unless replaced).
  void setLista(QList<TEntradaListaAnterior> lista) { m_lista = std::move(lista); }

  // Switches the offline-integration triggers (names ending in "INC", "ALT"
  // or "EXC") off (false), remembering which were on, or back on (true): only
  // the ones this object switched off, so a trigger that was off stays off.
  // Reports its own failure and never raises.
  void pAtivaDesativaTriggersOffline(bool ativo);

  // Branch codes whose tax regime could not be set, each followed by ", "
  // (filled by the step that sets the regimes).
  QString FFiliaisSemRegime;

  // Whether the steps not carried yet are passed over (a database of this
  // program) or stop the walk (an older database). Decided at the first such
  // step, unless set.
  void setIgnoraPassosAusentes(bool ignora) { m_ignoraAusentes = ignora ? 1 : 0; }

protected:
  // The steps keep to the data dictionary: a column it defines keeps its
  // domain, and an index or key it already has on the same columns is not
  // made again under another name.
  QString FDominioNoDicionario(const QString& tabela, const QString& campo) override;
  bool FEvitaDuplicarIndices() const override { return true; }

private:
  void executaPasso(const TEntradaListaAnterior& entrada, const TPassoAtualizacao<TAtualizaBaseDados>& passo);
  bool condicaoAtendida(const TEntradaListaAnterior& entrada) const;
  bool ignoraPassosAusentes();

  TRegistroPassosAnteriores m_passos;
  QList<TEntradaListaAnterior> m_lista;
  QStringList m_triggersDesligados;
  int m_ignoraAusentes = -1; // -1: not decided yet
  QHash<QString, QString> m_dominiosDicionario; // "TABLE.COLUMN" -> domain, read at first use
  bool m_dicionarioLido = false;
};

// Runs the older list on the given connection: closes the main window's
// connections, takes the update lock and frees its engine.
void PAtualizaBaseAnterior(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro);

// A whole update of the database: the older list and then the newer run,
// under the update lock from the start of the first to the end of the second,
// with SCRIPTS read once. Refused with EErro, before anything changes, while
// another workstation holds the lock.
void PAtualizaBancoCompleto(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro,
                            const QString& nomeEmpresa);
