#pragma once
// "Lista de Inconsistências": coded messages collected while a process runs,
// shown in one list coloured by kind (0 information, 1 alert, 2 error; other
// kinds are plain rows). It also serves as a plain list ("Lista") and as a
// confirmation window with "&Sim" and "&Não". Callers never create it: the
// class routines act on one shared instance, created on first use.
#include <QDialog>
#include <memory>

namespace Ui { class TfrmListaGenerica; }
class TDadosMemoria;

class TfrmListaGenerica : public QDialog {
  Q_OBJECT
public:
  ~TfrmListaGenerica() override;

  static void FAdicionaItem(const QString& codigo, const QString& descricao, const QString& grade, int tipoMensagem,
                            const QString& mensagemDetalhe, const QString& mensagem);
  static void PMostraLista(bool listaSimples, const QString& legenda = {}, bool confirmacao = false,
                           bool ocultaCaixa = false);
  // Prepares the confirmation or alert form; the caller then shows the
  // shared window modally: accepted for "&Sim", rejected for "&Não".
  static void PPreparaConfirmacao(bool alerta, const QString& mensagem, bool mostraCaixa, bool focoNao);
  static int FQuantidadeItens();
  static int FQuantidadeAlertasErros();
  static void PLimpaLista();
  static void PDestroiLista();
  // The shared window, created when missing.
  static TfrmListaGenerica* instancia();
  static bool existe();

  TDadosMemoria* dados() const { return m_dados; }
  void PExporta();

  void done(int resultado) override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  explicit TfrmListaGenerica(QWidget* pai = nullptr);
  void prepara();
  void examinaLinhas(bool& naoInformacao, bool& comGrade) const;
  void mostraDetalhe(int linha);

  std::unique_ptr<Ui::TfrmListaGenerica> ui;
  TDadosMemoria* m_dados;
  bool m_confirmacao = false;
  bool m_focoNao = false;
};
