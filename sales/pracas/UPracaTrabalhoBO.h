#pragma once
// The database work of the work places ("praças de trabalho", PRACTRA): a work
// place exists through its rows, one per city, each carrying the place's
// description. Every write is one transaction on the connection given: the
// cities and the description of a place commit together or not at all. Every
// value travels as a bound parameter.
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <utility>

class TConexaoBanco;

namespace praca {

inline constexpr int kLarguraCodigo = 4;
inline constexpr int kLarguraCidade = 5;

// A work place of the list: its code and the description of its first row.
struct TPraca {
  QString codigo;
  QString descricao;
};

// A city of a work place, as its grid shows it.
struct TCidadePraca {
  QString codigo;
  QString cidade;
  QString uf;
  bool operator==(const TCidadePraca& o) const { return codigo == o.codigo; }
};

// The code a new work place was going to get was saved by another
// workstation meanwhile; `proposto` is the next free code now.
class ECodigoTomado : public std::exception {
public:
  explicit ECodigoTomado(QString proposto) : m_proposto(std::move(proposto)) {}
  const QString& proposto() const { return m_proposto; }
  const char* what() const noexcept override { return "codigo tomado"; }

private:
  QString m_proposto;
};

extern const QString kMsgVinculada;
extern const QString kMsgNaoEncontrada;
extern const QString kMsgSemCodigoLivre;

class TPracaTrabalhoBO {
public:
  explicit TPracaTrabalhoBO(TConexaoBanco* conexao);

  // The work places in code order.
  QList<TPraca> FLista();
  bool FExiste(const QString& codigo);
  // The cities of a work place, by city name.
  QList<TCidadePraca> FCidades(const QString& codigo);
  // A city of the state (empty name when it is not one).
  TCidadePraca FCidadeDoEstado(const QString& codCidade, const QString& estado);
  // The cities of a state, by name.
  QList<TCidadePraca> FCidadesDoEstado(const QString& estado);
  // The next code: the highest numeric code plus one ("0001" on an empty
  // table); raises EErro when 9999 is taken.
  QString FProximoCodigo();
  // How many salespeople use the work place (raises when it cannot tell).
  int FVendedoresUsando(const QString& codigo);

  // Saves a new work place with its cities. Raises ECodigoTomado when
  // another workstation saved the code meanwhile (nothing written).
  void PIncluir(const QString& codigo, const QString& descricao, const QList<TCidadePraca>& cidades);
  // Inside the open transaction of an inclusion: takes the control row that
  // serialises inclusions of work places (a place has no row of its own to
  // lock before it exists), waiting for another workstation's inclusion to
  // end. Raises EBancoDados when that one changed the row meanwhile.
  void PTravaInclusoes();
  // Replaces the cities of a stored work place by these and sets the
  // description of every row. Raises kMsgNaoEncontrada when it is gone.
  void PAlterar(const QString& codigo, const QString& descricao, const QList<TCidadePraca>& cidades);
  // Deletes the work place; raises kMsgVinculada when a salesperson uses it
  // (checked again inside the transaction).
  void PExcluir(const QString& codigo);

private:
  void PInsereCidades(const QString& codigo, const QString& descricao, const QList<TCidadePraca>& cidades);
  TConexaoBanco* m_conexao;
};

} // namespace praca
