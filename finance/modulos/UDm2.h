#pragma once
// The lookup tables that the payables queries and reports use in their
// filters: branches, currencies and their values, document types and
// supplier types (open while the module lives), payment methods, banks,
// agencies and the supplier read by code (opened by the windows that use
// them). Each window creates its own instance.
//
// A filter window's lookup list over the branches, currencies, document
// types or supplier types may be tied to the module (PLigaLista): a pick in
// the list moves the table to the picked row, and the table's data-change
// handler copies the row's code into the window's code field, but only while
// the list has the input focus and holds a chosen value. A row moved by code
// (the list without the focus) or a list without a value copies nothing.
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <vector>

class QLineEdit;
class TComboLookup;
class TConexaoBanco;
class TConsulta;

class TDm2 {
public:
  // On the main window's DbOrvalis when no connection is given.
  explicit TDm2(TConexaoBanco* conexao = nullptr);
  ~TDm2();
  TDm2(const TDm2&) = delete;
  TDm2& operator=(const TDm2&) = delete;

  TConsulta& Filiais() { return *m_filiais; }
  TConsulta& IdenMoe() { return *m_idenMoe; }
  TConsulta& VlMoeda() { return *m_vlMoeda; }
  TConsulta& TipoDoc() { return *m_tipoDoc; }
  TConsulta& TipoFor() { return *m_tipoFor; }
  TConsulta& ForPgto() { return *m_forPgto; }
  TConsulta& Bancos() { return *m_bancos; }
  TConsulta& Agencia() { return *m_agencia; }
  // "Select * From Fornece Where CodFornec = :PCodFornec".
  TConsulta& Fornece() { return *m_fornece; }

  // Reads the supplier of that code into Fornece; true when it exists (its
  // row is then Fornece's current row).
  bool FLocalizaFornecedor(const QString& codigo);

  // Whether Filiais, IdenMoe, TipoDoc or TipoFor, as the module read it,
  // holds that code (a row registered since is not seen); the table stays on
  // the row it was on and no handler runs.
  bool FExiste(TConsulta& tabela, const QString& codigo) const;

  // Ties a lookup list over Filiais, IdenMoe, TipoDoc or TipoFor (refused
  // for any other table) to the code field its table's data-change handler
  // fills. The list's rows are the window's to fill.
  void PLigaLista(TConsulta& tabela, TComboLookup* lista, QLineEdit* codigo);
  // Moves the table to the row of that code (a null or unknown code leaves
  // it where it is) and, when the row changed, runs the table's data-change
  // handler.
  void PLocaliza(TConsulta& tabela, const QVariant& codigo);

  // The data-change handlers: the current row's code (CodMoeda, TipoDocto,
  // CodEmpresa, CodTipo) copied into the code field of each tied list that
  // has the focus and holds a chosen value.
  void DsIdenMoeDataChange();
  void DsTipoDocDataChange();
  void DsFiliaisDataChange();
  void DsTipoForDataChange();

private:
  struct TListaLigada {
    TConsulta* tabela;
    QPointer<TComboLookup> lista;
    QPointer<QLineEdit> codigo;
    QMetaObject::Connection ligacao;
  };
  const char* colunaCodigo(const TConsulta& tabela) const;
  // `escolha`: a pick in a tied list, which runs the handler even when the
  // table is already on that row.
  void posiciona(TConsulta& tabela, const QVariant& codigo, bool escolha);
  void copiaCodigo(TConsulta& tabela);
  void copiaParaListas(TConsulta& tabela, const char* coluna);

  std::unique_ptr<TConsulta> m_filiais, m_idenMoe, m_vlMoeda, m_tipoDoc, m_tipoFor, m_forPgto, m_bancos, m_agencia,
    m_fornece;
  std::vector<TListaLigada> m_listas;
};
