#pragma once
// "Movimento de Borderôs": finds the open payables of the logged branch that
// carry a portfolio and a paying bank, groups them into provisional borderôs
// (one per portfolio, one per supplier for the nominal portfolio), opens one
// with its default payee, lets the user mark documents and edit interest, and
// issues it: the print destination is asked first (a cancel still spends the
// number), the number is taken and every document written in one
// transaction, and the borderô is printed after the commit. "&Reemitir" prints an issued borderô again as a second copy;
// "&Cheques" opens the cheques of issued borderôs.
#include "core/controles/UFrmBasico.h"
#include "payables/bordero/UBordero.h"
#include <QHash>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TPrintFast;
class TDm2;

class TFMovBord : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFMovBord(QWidget* pai = nullptr);
  ~TFMovBord() override;
  static constexpr const char* kChaveAcesso = "FMovBord";
  static constexpr const char* kChaveCheques = "FMvBoCh";

  TPrintFast* motor() const { return PMovBord.get(); }
  QWidget* janelaCheques() const { return m_cheques; }
  bool reemissao() const { return m_reemissao; }
  // The window's own lookup data module (the supplier query), freed with it.
  TDm2& dm2() const { return *m_dm2; }

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

public slots:
  void BtProcessaClick();
  void BtEmiteClick();
  void BtReEmitirClick();
  void BtChequesClick();
  void BtLimparClick();
  // Opens the borderô of a list row (and shows its documents when asked).
  void PItensBord(int linha, bool mostraDocumentos);
  // Marks or unmarks a document of the open borderô.
  void PAlternaMarca(int linha);

public:
  QTabWidget* Paginas = nullptr;
  QLineEdit *DataIni = nullptr, *DataFim = nullptr, *DataPgto = nullptr;
  QLineEdit *NumBord = nullptr, *Nominal = nullptr, *Observacao = nullptr;
  QLineEdit *TotalGeral = nullptr, *TotalSelec = nullptr;
  QTableWidget *GridNumBord = nullptr, *GridBord = nullptr;
  QPushButton *BtProcessa = nullptr, *BtLimpar = nullptr, *BtEmite = nullptr, *BtReEmitir = nullptr,
              *BtCheques = nullptr, *BtSair = nullptr;

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FVerificaDatas(QLineEdit* campo);
  void PCompletaDataPgto();
  void PPreencheDatas();
  bool PReemitir();
  void PMostraDocumentos();
  void PNovoValorTodos();
  void PJurosEditado(int linha);
  void PRetiraDaLista(const QString& numero);
  void PNominalPadrao(const TGrupoBordero& grupo);
  void PImprime(const QString& numero, const QString& codCart);
  QString FDescricaoCarteira(const QString& codCart);
  static QString FChaveDoc(const QString& empresa, const QString& tipo, const QString& docto, const QString& fornec);

  std::unique_ptr<TPrintFast> PMovBord;
  std::unique_ptr<TDm2> m_dm2;
  QPointer<QWidget> m_cheques;
  QString m_nomeEmpresa;
  bool m_reemissao = false;
  bool m_preenchendo = false;
  TAgrupamentoBordero m_agrupamento;
  QList<TDocumentoBordero> m_docs;                 // the open borderô, in grid order
  QHash<QString, TCandidatoBordero> m_candidatos;  // by document key: emission date and portfolio
  QHash<QString, QString> m_descricoes;            // portfolio descriptions read
  QLabel* RotuloLista = nullptr;
};

extern TFMovBord* FMovBord;
