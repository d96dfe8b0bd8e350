#pragma once
// The freight document (CT-e, model "57") fields of an entry header checked
// when the header is confirmed: the origin and destination states and cities
// and the service taker. Each check gives the warning it refuses with (empty
// when it passes).
#include <QString>

class TConexaoBanco;

namespace entmat {

struct TDadosCTeCab {
  QString modelo;
  QString ufOrigem, cidadeOrigem, ufDestino, cidadeDestino;
  int tomador = -1; // the chosen item of the taker list; -1 when none
};

// The first refusal of the CT-e fields and the control to focus.
struct TRecusaDadosCTe {
  QString mensagem;
  QString campo;
  bool recusou() const { return !mensagem.isEmpty(); }
};

QString FValidaEstadoCTe(TConexaoBanco* conexao, const QString& estado);
// `origem` chooses the side named in the messages.
QString FValidaCidadeCTe(TConexaoBanco* conexao, const QString& codCidade, bool origem, const QString& estado);
// Any model other than "57" passes.
TRecusaDadosCTe FValidaDadosCTe(TConexaoBanco* conexao, const TDadosCTeCab& d);

// A change of the service taker while an entry is altered: whether it reaches
// the cost of the NF-e the CT-e carries (the cost formula reads the taker and
// the prices are updated on entry).
enum class TTomadorAlterado {
  SemAviso,    // nothing to tell: the change goes on
  Avisa,       // warn (kAvisoTomadorAlterado) and go on
  Interrompe,  // a linked key has no entry yet: nothing more is done
};
extern const char* const kAvisoTomadorAlterado;
// `numeroNf` is the entry's number; its rightmost nine characters name the
// CT-e in the linked keys, whatever the supplier.
TTomadorAlterado FTomadorAlterado(TConexaoBanco* conexao, const QString& numeroNf);

} // namespace entmat
