#pragma once
// The lookup tables that the payables queries and reports use in their
// filters: branches, currencies and their values, document types and
// supplier types (open while the module lives), payment methods, banks,
// agencies and the supplier read by code (opened by the windows that use
// them). Each window creates its own instance.
#include <memory>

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

private:
  std::unique_ptr<TConsulta> m_filiais, m_idenMoe, m_vlMoeda, m_tipoDoc, m_tipoFor, m_forPgto, m_bancos, m_agencia,
    m_fornece;
};
