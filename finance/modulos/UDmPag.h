#pragma once
// The payables data module: the parameter rows, the supplier lookup and the
// cached-update datasets over DOCUPAG, MOVIPAG, MOVIMEN, PREDATA, CHEMITI and
// MOVIBAN through which the entry, liquidation, cheque and reversal windows
// write. Each window creates its own instance and frees it when it closes;
// instances share nothing but the database. The window applies the cached
// rows inside the transaction it holds on the module's connection, commits,
// and then confirms them (see TConjuntoCache).
#include "finance/modulos/UConjuntoCache.h"
#include <QDate>
#include <initializer_list>
#include <memory>

class TConexaoBanco;
class TConsulta;
struct TMovimentoContabilPagar;

class TDmPag {
public:
  // On the main window's DbOrvalis when no connection is given. Reads the
  // payables parameters anew for this instance.
  explicit TDmPag(TConexaoBanco* conexao = nullptr);
  ~TDmPag();
  TDmPag(const TDmPag&) = delete;
  TDmPag& operator=(const TDmPag&) = delete;

  TConexaoBanco* conexao() const { return m_conexao; }

  TConjuntoCache& DocuPag() { return *m_docuPag; }
  TConjuntoCache& MoviPag() { return *m_moviPag; }
  TConjuntoCache& MoviMen() { return *m_moviMen; }
  TConjuntoCache& PreData() { return *m_preData; }
  TConjuntoCache& ChEmiti() { return *m_chEmiti; }
  TConjuntoCache& MoviBan() { return *m_moviBan; }

  // PARAPAG as this instance read it; PARACAD (USARLOG and the others), read only.
  TConsulta& ParaPag() { return *m_paraPag; }
  TConsulta& ParaCad() { return *m_paraCad; }
  // The supplier's row per branch, left open by FLocalizaCompFornece.
  TConsulta& CompFornece() { return *m_compFornece; }

  // The lookup tables of the windows, each read when a window opens it (Open
  // reads it again, so that rows registered since are seen). pContas holds the
  // cash accounts of seven characters and debit nature; QFornece one supplier
  // (:PCodFornec).
  TConsulta& IdenMoe() { return *m_idenMoe; }
  TConsulta& TipoDoc() { return *m_tipoDoc; }
  TConsulta& HistPad() { return *m_histPad; }
  TConsulta& pContas() { return *m_pContas; }
  TConsulta& CdOperC() { return *m_cdOperC; }
  TConsulta& Filiais() { return *m_filiais; }
  TConsulta& Bancos() { return *m_bancos; }
  TConsulta& Agencia() { return *m_agencia; }
  TConsulta& Contas() { return *m_contas; }
  TConsulta& ForPgto() { return *m_forPgto; }
  TConsulta& Carteir() { return *m_carteir; }
  TConsulta& TCentroCusto() { return *m_centroCusto; }
  TConsulta& QFornece() { return *m_qFornece; }
  // Whether the integration export is on (PARACAD.USARINTEG = "S") and MvInteg may be written.
  bool MvIntegAtivo() const { return m_mvIntegAtivo; }

  // Opens CompFornece on the supplier's row of the branch; true when it exists.
  bool FLocalizaCompFornece(const QString& codEmpresa, const QString& codFornec);
  // The accounting integration of a movement of the window reads the
  // supplier's per-branch complement (CONTAREDU) from CompFornece, positioned
  // by FLocalizaCompFornece.
  void LigaComplementoContabil(TMovimentoContabilPagar& movimento);

  // The movements of one bank account; the date (an invalid one: any) and the
  // last three filters are patterns, "%" matching all.
  void AbrirMoviBan(const QString& codEmpresa, const QString& codBanco, const QString& codAgen, const QString& conta,
                    const QDate& dataMov = {}, const QString& numOrd = QStringLiteral("%"),
                    const QString& tipoLanc = QStringLiteral("%"), const QString& numDoc = QStringLiteral("%"));

  // Applies the datasets in the order given, in the transaction running on
  // the module's connection (none is started or ended here).
  static void AplicarAtualizacoes(std::initializer_list<TConjuntoCache*> conjuntos);
  // After the commit.
  static void ConfirmarAtualizacoes(std::initializer_list<TConjuntoCache*> conjuntos);

private:
  TConexaoBanco* m_conexao;
  std::unique_ptr<TConjuntoCache> m_docuPag, m_moviPag, m_moviMen, m_preData, m_chEmiti, m_moviBan;
  std::unique_ptr<TConsulta> m_paraPag, m_paraCad, m_compFornece;
  std::unique_ptr<TConsulta> m_idenMoe, m_tipoDoc, m_histPad, m_pContas, m_cdOperC, m_filiais, m_bancos, m_agencia,
    m_contas, m_forPgto, m_carteir, m_centroCusto, m_qFornece;
  bool m_mvIntegAtivo = false;
};
