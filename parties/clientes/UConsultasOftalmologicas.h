#pragma once
// The optical consultations of one customer (CLIENTEOFTALMOLOGICO) as the
// customer register keeps them between the moment they are typed and the
// customer's save: read when a customer is shown, changed in memory by the
// consultation editor, and written by the customer's save inside its own
// transaction, each consultation stamped with the customer's code. Nothing
// reaches the table before that save; a save that fails leaves the list as it
// was, to be written by the next one.
//
// A consultation is identified by the customer, its date and its patient.
// While a customer is being included its consultations carry the code
// "00000000".
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TConexaoBanco;

struct TConsultaOftalmologica {
  QString codCliente;
  QDate dataCons;  // invalid: no date
  QString paciente;
  // The other columns of the table by name (upper case): numbers as double,
  // TIPOPRISMA as int, texts as QString.
  QVariantMap valores;
};

class TConsultasOftalmologicas {
public:
  // The code of the consultations of a customer not yet written.
  static const QString kSemCodigo;

  // The columns besides the key, in the order of the table.
  enum class TTipoColuna { Numero, Inteiro, Texto };
  struct TColuna {
    QString nome;
    TTipoColuna tipo;
  };
  static const QList<TColuna>& colunas();

  // The description of a lens manufacturer (CADFABR) and whether the code
  // exists.
  static QString FDescricaoFabricante(TConexaoBanco* conexao, const QString& codigo, bool* encontrado = nullptr);

  // The consultations of the customer as stored; none for an empty code or
  // for a customer being included. Whatever was pending is dropped.
  void Carregar(TConexaoBanco* conexao, const QString& codCliente);
  // Nothing listed and nothing pending.
  void Limpar();

  const QList<TConsultaOftalmologica>& consultas() const { return m_consultas; }
  // The position of the consultation with that key, or -1.
  int FLocaliza(const QString& codCliente, const QDate& data, const QString& paciente) const;

  // Writes the consultation into the list: a new one is appended; one whose
  // key is already listed is rewritten, unless `novaConsulta` (then false and
  // nothing changes).
  bool FGrava(const TConsultaOftalmologica& consulta, bool novaConsulta);
  // Takes the consultation with that key out of the list; false when none.
  bool FExclui(const QString& codCliente, const QDate& data, const QString& paciente);

  // Whether anything waits for the customer's save.
  bool FPendente() const;

  // Inside the caller's transaction: the consultations taken out are deleted,
  // the new ones inserted and the changed ones rewritten, all under the
  // customer's code. The list is not touched: after the commit the caller
  // calls PConfirmaGravacao.
  void Gravar(TConexaoBanco* conexao, const QString& codCliente) const;
  // The save committed: every consultation carries the code and is stored.
  void PConfirmaGravacao(const QString& codCliente);

private:
  struct TEstado {
    bool gravada = false;  // the row exists in the table under its key
    bool alterada = false;
  };
  QList<TConsultaOftalmologica> m_consultas;
  QList<TEstado> m_estados;
  // Stored consultations taken out of the list, with the key they are stored under.
  QList<TConsultaOftalmologica> m_excluidas;
};
