#pragma once
// The older list of update steps: 167 entries in a fixed order, each a step
// name as SCRIPTS records it, how the step reacts to a failure and when the
// entry applies. The step bodies are registered apart
// (PRegistraPassosAnteriores), by the entry's position; an entry without a
// body is a step this version does not carry yet.
#include <QList>
#include <QString>

// How a step of the older list reacts when one of its actions fails. The
// step is recorded in SCRIPTS only when every action ran.
enum class TVariantePassoAnterior {
  S, // the failing operation reported itself; nothing more
  M, // information box "Erro :" + message
  W, // warning box "Ocorreu o seguinte erro ao excluir o pedido :" + message
  R, // reported under the step's title
  N, // reported under the step's title (and so left to run again)
  B, // the step guards and records itself
  X, // the failure ends the whole list ("Erro ao preparar banco de dados para o DAV.")
  E  // an empty step: nothing runs, nothing is recorded
};

// When an entry applies.
enum class TCondicaoPassoAnterior {
  Sempre,
  ModuloPED,
  ModuloEDA,
  ModuloTARE,
  ModuloSCC,
  DataApos30062016 // the movement date is later than 30/06/2016
};

struct TEntradaListaAnterior {
  int posicao;
  const char* nome;
  TVariantePassoAnterior variante;
  TCondicaoPassoAnterior condicao;
};

// The 167 entries, in list order.
const QList<TEntradaListaAnterior>& FListaAnterior();

// The step that an older database must hold before the list can run.
inline constexpr const char* kScriptBase903 = "ATUALIZANDO BANCO 9.03A";
// Recorded in a database this program created or took for one of its own:
// the older steps this version does not carry stay passed over in it even
// when a newer version adds tables or columns it does not have yet.
inline constexpr const char* kScriptBancoDoPrograma = "BANCO NO FORMATO DO DICIONARIO";
// The entries around which the offline-integration triggers are switched off.
inline constexpr int kPosicaoNovoDav = 148;
inline constexpr int kPosicaoRefactoryNfEnt = 149;
