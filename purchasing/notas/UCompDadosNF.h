#pragma once
// Complement data of an entry invoice that is a utility bill (NFENTRCCOMPL,
// one row per invoice): for model 06 (electric energy) the consumption
// class, connection type and voltage group, for models 21 and 22
// (communication) the subscriber type, and the ICMS rate. PRODMAT is "P"
// for a product entry and "M" for a material entry.
#include <QString>
#include <memory>

class TConexaoBanco;
class TQueryBdeDbExpress;

class TCompDadosNF {
public:
  const QString& CodEmpresa() const { return m_codEmpresa; }
  const QString& CodFornec() const { return m_codFornec; }
  const QString& NumeroNF() const { return m_numeroNF; }
  const QString& ProdMat() const { return m_prodMat; }
  const QString& ClasseConsumo() const { return m_classeConsumo; }
  // Connection and subscriber types are kept as typed and turned into
  // integers when written.
  const QString& TipoLigacao() const { return m_tipoLigacao; }
  const QString& GrupoTensao() const { return m_grupoTensao; }
  const QString& TipoAssinante() const { return m_tipoAssinante; }
  double AliqIcms() const { return m_aliqIcms; }

  void SetCodEmpresa(const QString& v) { m_codEmpresa = v; }
  void SetCodFornec(const QString& v) { m_codFornec = v; }
  void SetNumeroNF(const QString& v) { m_numeroNF = v; }
  void SetProdMat(const QString& v) { m_prodMat = v; }
  void SetClasseConsumo(const QString& v) { m_classeConsumo = v; }
  void SetTipoLigacao(const QString& v) { m_tipoLigacao = v; }
  void SetGrupoTensao(const QString& v) { m_grupoTensao = v; }
  void SetTipoAssinante(const QString& v) { m_tipoAssinante = v; }
  void SetAliqIcms(double v) { m_aliqIcms = v; }

private:
  QString m_codEmpresa, m_codFornec, m_numeroNF, m_prodMat, m_classeConsumo, m_tipoLigacao, m_grupoTensao,
    m_tipoAssinante;
  double m_aliqIcms = 0;
};

// The key of one complement row: branch, supplier, invoice number, "P"/"M".
struct TChaveComplDadosNF {
  QString codEmpresa;
  QString codFornec;
  QString numeroNF;
  QString prodMat;
};

// Writes in whatever transaction the caller holds on the database; it starts
// and commits none, and database errors reach the caller unchanged.
class TCompDadosNFDAO {
public:
  explicit TCompDadosNFDAO(TConexaoBanco* banco);
  ~TCompDadosNFDAO();

  // Deletes the invoice's complement row; a missing row is no error.
  void Excluir(const TChaveComplDadosNF& chave);
  // Inserts one complement row; empty connection and subscriber types are 0.
  // A type that is not an integer raises EConversao before anything is
  // written. The callers delete the key first.
  void Incluir(const TCompDadosNF& dados);

private:
  TConexaoBanco* m_banco;
  std::unique_ptr<TQueryBdeDbExpress> m_query;
};
