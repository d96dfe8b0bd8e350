#pragma once
// "Formulário de Configuração e Envio de E-mails": keeps the e-mail settings
// of ConfigMail.ini (first tab) and composes and sends a message (second
// tab), through the system's SMTP client or the user's mail program. Other
// windows use one shared instance: FEnviaPorEmail fills and sends in one
// call, FEnviaEmail sends what a caller put into the fields, and
// PConfiguraEmail edits a TConfigEmail in settings mode.
#include "core/controles/UFrmBasico.h"
#include "core/controles/UServicosJanelas.h"
#include <QPair>
#include <QStringList>
#include <memory>

namespace Ui { class TfEnviarEmail; }
class TConfigEmail;
class TMensagemEmail;

class TfEnviarEmail : public TFrmBasico {
  Q_OBJECT
public:
  explicit TfEnviarEmail(QWidget* pai = nullptr);
  ~TfEnviarEmail() override;

  // The shared window, created when missing; null when there is none.
  // Shown when "Criptografia SSL" is turned off while "Autenticado" is on.
  static const char* const kAvisoLoginSempreCriptografado;

  static TfEnviarEmail* instancia();
  static TfEnviarEmail* instanciaExistente();

  // Sends the message in the fields by the chosen option; with `lancarErro`
  // failures are raised (EErro) instead of shown.
  bool FEnviaEmail(bool lancarErro);
  // Edits the settings object in the window; true when confirmed.
  static bool PConfiguraEmail(TConfigEmail& configuracao);

  static bool FEmailValido(const QString& endereco);
  // The memo's text as the mail program gets it (HTML reduced to text).
  static QString FTextoMensagem(const QString& texto);
  static QString FTabelaParaTexto(const QStringList& linhas);

  void PCarregaConfiguracoes();
  void PGravaConfiguracoes();
  bool FValidaConfiguracoes();

  // What callers put into the window.
  void setPara(const QString& t);
  void setAssunto(const QString& t);
  void setMensagem(const QString& t);
  void setAnexo(const QString& caminho);
  QStringList& anexos() { return m_anexos; }
  // A text part of the message (content type, text), sent before the
  // attachments in place of the memo; the parts go with the message after
  // each SMTP send.
  void adicionaParteTexto(const QString& texto, const QString& tipo);
  int partesTexto() const { return int(m_partesTexto.size()); }
  bool enviando() const { return m_enviando; }
  bool modoConfiguracao() const { return m_modoConfiguracao; }
  // Pause after "E-mail(s) enviado(s) com sucesso!" (3500 ms).
  void setEsperaSucesso(int ms) { m_espera = ms; }
  // The pause of the windows made from now on (callers that make the window
  // themselves, such as the NF-e e-mail).
  static void setEsperaSucessoPadrao(int ms);

protected:
  bool FTeclaEnter() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool FEnviaSMTP(bool lancarErro);
  bool FEnviaMAPI(bool lancarErro);
  bool falha(const QString& mensagem, bool lancarErro);
  void aplicaOpcao();
  void aplicaAutenticado();
  void atualizaRemetente();
  bool verificaSaida(QWidget* campo);
  bool invalido(const QString& mensagem, QWidget* campo, bool mostraConfiguracao = false);
  void salva();
  void limpa();
  void trocaAba(int aba);
  void montaPartes(TMensagemEmail& m, const QString& para) const;

  std::unique_ptr<Ui::TfEnviarEmail> ui;
  bool m_modoConfiguracao = false;
  bool m_enviando = false;
  bool m_repeticao = false;
  bool m_trocandoAba = false;
  TUsoFiscal m_fiscal;
  QStringList m_anexos;
  QList<QPair<QString, QString>> m_partesTexto; // content type, text
  QString m_pasta;
  int m_espera;
};
