#pragma once
// The lot data module: the register of lots (LOTESMAT for materials, LOTES
// for products), their movements per document item (MVLOTESMAT, MVLOTES),
// their write-offs (LOTEMOVBAIXAMAT, LOTEMOVBAIXA; the database's triggers
// derive the withdrawn quantity of the register from them) and two in-memory
// tables of temporary movements that the lot window edits before they are
// written (MvLotesMatTmp, MvLotesTmp).
//
// Every writing operation works inside the transaction running on its
// connection (the item's stock movement and its lots commit together) or,
// when none runs, in one of its own that it commits; a failure raises, the
// own transaction rolled back. Every row written is checked. Lookups bind
// every value. Lot control is in force only with PARAFAT.CONTROLELOTE "S"
// (read when the module is created).
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include <QDate>
#include <QString>
#include <memory>

class TConexaoBanco;

class TFDmLotes {
public:
  // The connection of every statement; none: the main window's DbOrvalis.
  explicit TFDmLotes(TConexaoBanco* conexao = nullptr);
  ~TFDmLotes();
  TFDmLotes(const TFDmLotes&) = delete;
  TFDmLotes& operator=(const TFDmLotes&) = delete;

  TConexaoBanco* conexao() const { return m_conexao; }

  // The parameters read at creation.
  QString ControleLote() const { return m_controleLote; }
  int AvisaNaoExisteLote() const { return m_avisaNaoExisteLote; }
  int ConfLoteSaida() const { return m_confLoteSaida; }

  // The datasets of the last lookups (left open on their selection).
  TConsulta& LotesMat() { return m_lotesMat; }
  TConsulta& MvLotesMat() { return m_mvLotesMat; }
  TConsulta& LoteMovBaixaMat() { return m_loteMovBaixaMat; }
  TConsulta& Lotes() { return m_lotes; }
  TConsulta& MvLotes() { return m_mvLotes; }
  TConsulta& LoteMovBaixa() { return m_loteMovBaixa; }
  // The rows of the last material lot lookup, as the pick lists show them.
  TDadosMemoria& DsLotesMat() { return m_dsLotesMat; }
  TDadosMemoria& DsLotes() { return m_dsLotes; }

  // The temporary movements, with the fields of MVLOTESMAT and MVLOTES.
  // Closed (no fields) until a caller opens them: abreMvLotesMatTmp empties
  // and opens (closing discards the rows).
  TDadosMemoria& MvLotesMatTmp() { return m_mvLotesMatTmp; }
  TDadosMemoria& MvLotesTmp() { return m_mvLotesTmp; }
  void abreMvLotesMatTmp();
  void abreMvLotesTmp();

  // ---- materials ----
  bool FLocalizaLotesMat(const QString& codEmpresa, const QString& codMat, const QString& codLote,
                         const QString& documento);
  bool FLocalizaMvLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                           const QString& codMat, const QString& codLote, const QString& controleLote,
                           const QString& codFornec, const QString& doctoOrig);
  bool FLocalizaLoteMovBaixaMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                const QString& codMat, const QString& codLote, const QString& codCliente);
  double FVerificaMvLotesMat(const QString& codMat);
  void PExcluiLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                       const QString& documento, const QString& codMat);
  void PExcluiMvLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                         const QString& codMat, const QString& codLote = {}, const QString& doctoOrig = {},
                         const QString& codFornec = {});
  void PExcluiLoteMovBaixaMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                              const QString& codMat);
  void PExcluiMvLotesMatTmp(const QString& codEmpresa, const QString& tipoMov, const QString& codMat);
  void PGravaMvLotesMatTmp();
  void PGravaMvLotesMat();
  void PGravaLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                      const QString& documento, const QString& codMat, const QDate& dataEntrada, double preco,
                      double qtdeBaixada);
  void PGravaLoteMovBaixaMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                             const QString& codMat, const QDate& dataMovimento, const QString& codCliente);
  bool FGravaMvLotesMatAutomatico(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                  const QString& codMat, double quantidade);
  bool FGravaMvLotesMatTmpAutomatico(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                     const QString& codMat, double quantidade);

  // ---- products ----
  bool FLocalizaLotes(const QString& codEmpresa, const QString& codProd, const QString& codLote,
                      const QString& documento);
  bool FLocalizaMvLotes(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                        const QString& codProd, const QString& codLote, const QString& controleLote,
                        const QString& codFornec, const QString& doctoOrig);
  bool FLocalizaLoteMovBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                             const QString& codProd, const QString& codLote, const QString& codCliente);
  double FVerificaMvLotes(const QString& codProd);
  void PExcluiLotes(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                    const QString& documento, const QString& codProd);
  void PExcluiMvLotes(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                      const QString& codProd, const QString& codLote = {}, const QString& doctoOrig = {},
                      const QString& codFornec = {});
  void PExcluiLoteMovBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                           const QString& codProd);
  void PGravaMvLotesTmp();
  void PGravaMvLotes();
  void PGravaLotes(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                   const QString& documento, const QString& codProd, const QDate& dataEntrada, double preco,
                   double qtdeBaixada);
  void PGravaLoteMovBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                          const QString& codProd, const QDate& dataMovimento, const QString& codCliente);
  bool FGravaMvLotesAutomatico(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                               const QString& codProd, double quantidade);

  // How close two quantities must be to count as equal.
  static constexpr double kTolerancia = 0.000001;

  // The tables and columns of one family (materials or products).
  struct TFamilia;

private:
  struct TDestinos;
  TDestinos destinos(const TFamilia& f);
  bool localizaLotes(const TFamilia& f, const QString& codEmpresa, const QString& item, const QString& codLote,
                     const QString& documento);
  bool localizaMvLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                       const QString& documento, const QString& item, const QString& codLote,
                       const QString& controleLote, const QString& codFornec, const QString& doctoOrig);
  bool localizaBaixas(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                      const QString& documento, const QString& item, const QString& codLote,
                      const QString& codCliente);
  double verificaTmp(const TFamilia& f, const QString& item);
  void excluiLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                   const QString& documento, const QString& item);
  void excluiMvLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                     const QString& documento, const QString& item, const QString& codLote,
                     const QString& doctoOrig, const QString& codFornec);
  void excluiBaixas(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                    const QString& documento, const QString& item);
  void gravaMvLotesTmp(const TFamilia& f);
  void gravaMvLotes(const TFamilia& f);
  void gravaLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                  const QString& documento, const QString& item, const QDate& dataEntrada, double preco,
                  double qtdeBaixada);
  void gravaBaixas(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                   const QString& item, const QDate& dataMovimento, const QString& codCliente);
  bool gravaAutomatico(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                       const QString& documento, const QString& item, double quantidade, bool paraTmp);
  void exclui(const QString& sql, const QList<QPair<QString, QString>>& condicoes);
  void insere(const QString& tabela, const QStringList& colunas, const QList<QVariant>& valores);
  QString controleItem(const TFamilia& f, const QString& item);

  TConexaoBanco* m_conexao;
  QString m_controleLote;
  int m_avisaNaoExisteLote = 0;
  int m_confLoteSaida = 0;
  TConsulta m_lotesMat, m_mvLotesMat, m_loteMovBaixaMat;
  TConsulta m_lotes, m_mvLotes, m_loteMovBaixa;
  TDadosMemoria m_dsLotesMat, m_dsLotes;
  TDadosMemoria m_mvLotesMatTmp, m_mvLotesTmp;
  QList<TDadosMemoria::TDefinicaoCampo> m_camposMvLotesMat, m_camposMvLotes;
};
