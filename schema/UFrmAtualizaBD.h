#pragma once
// The window that brings the database up to this version's structure and
// seed data. "&Atualizar" runs, in order: the older step list, the newer run
// (lock, fixes, domains, dictionary repair, newer steps), the rewrite of the
// companion files, and an audit of the primary keys of the main tables.
// Every error a step reports becomes a row of the list. A run that gets past
// the companion files ends the program when the window closes, so that no
// window keeps data or structure from before the update.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractItemModel;
class TConexaoBanco;
class QLabel;
class QStandardItemModel;
namespace Ui { class TFrmAtualizaBD; }

class TFrmAtualizaBD : public QWidget {
  Q_OBJECT
public:
  explicit TFrmAtualizaBD(QWidget* parent = nullptr);
  ~TFrmAtualizaBD() override;

  // The window's rights key.
  static constexpr const char* kChaveAcesso = "FAtualBD";

  // The program-wide form variable: the window while it exists.
  static TFrmAtualizaBD* FrmAtualizaBD;

  // The progress callback: text of status panel 0 or 1, painted at once.
  void PMostraProgresso(const QString& texto, int painel);
  // The error callback: one row of the list (each text cut to 100 characters).
  void PRegistraErro(const QString& rotina, const QString& descricao);

  bool executando() const { return FExecutando; }
  bool atualizacaoConcluida() const { return FAtualizacaoConcluida; }
  // The error rows: columns Funcao and Descricao.
  QAbstractItemModel* TabErro() const;
  QString textoPainel(int painel) const;

  // What ends the program once an update is concluded (quits the
  // application unless replaced).
  static void setAoFinalizarPrograma(std::function<void()> finalizar);

  // The tables whose primary keys are audited, in order.
  static QStringList tabelasAuditoriaChaves(const QString& codigoModulo);

  // How many attachments of other programs the database has: the engine's
  // own and every attachment of the process `pidProprio` (this program's
  // named connections, embedded or through a server) do not count. -1 when
  // the count cannot be read.
  static int FContaOutrasConexoes(TConexaoBanco* conexao, qint64 pidProprio);
  // Shows or hides the warning about other users from a fresh count.
  void PVerificaOutrasConexoes();

  // The sales-order key repair outside the step list: runs it on the
  // connection with the window's callbacks; a failure becomes one row of
  // the list ("Ocorreu problemas na atualização") and does not propagate.
  static void PAtualizaChavePedido(TConexaoBanco* conexao, bool integracaoOffline,
                                   std::function<void(const QString&, const QString&)> aoErro,
                                   std::function<void(const QString&, int)> aoProgresso);
  // One row of the window's error list, written straight into it (each text
  // cut to 100 characters); nothing without the window.
  static void PRegistraErroNaJanela(const QString& funcao, const QString& descricao);
  // Shows the key repair's button while PEDIDOC or PEDIDOI lacks its key.
  void PVerificaChavesPedido();

public slots:
  void BtOkClick();
  void BtCancelarClick();
  void BtChavePedidoClick();

protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void FormCreate();
  bool FConfirmaIntegracaoOffline();
  bool FValidaChavesPrimarias();
  void PAtualizaArquivosComplementares();
  QString FNomeEmpresa();

  std::unique_ptr<Ui::TFrmAtualizaBD> ui;
  QStandardItemModel* m_tabErro;
  QLabel* m_painel[2];
  bool FExecutando = false;
  bool FAtualizacaoConcluida = false;
};
