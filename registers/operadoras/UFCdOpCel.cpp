/*
 * Sets up the mobile operator window on top of TFrmCadastro: configuracao() describes the table,
 * grid and printed list, and the constructor registers the fields before PInicializa() runs.
 * TOperadoraCelBO supplies the check of the address extension and the reason that blocks a
 * deletion, while this class shows the alert and moves the focus. The event filter keeps typed
 * characters away from the search grid.
 */
#include "registers/operadoras/UFCdOpCel.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/operadoras/UOperadoraCelBO.h"
#include "ui_UFCdOpCel.h"
#include <QKeyEvent>

TConfigCadastro TFCdOpCel::configuracao()
{
  TConfigCadastro c;
  // The level and the list's print settings are those of the customer register's key.
  c.nomeJanela = QStringLiteral("FCadClie");
  c.legenda = QStringLiteral("Operadoras de Telefonia Celular");
  c.tabela = QStringLiteral("OPERADORASCEL");
  c.camposChave = {QStringLiteral("CODOPCEL")};
  c.larguraChave = TOperadoraCelBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("001");
  c.msgTabelaVazia = msgoperadora::kTabelaVazia;
  c.msgChaveBranco = msgoperadora::kCodigoBranco;
  c.msgChaveInvalida = msgoperadora::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgoperadora::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgoperadora::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msgoperadora::kNomeBranco;
  c.msgConfirmaExclusao = msgoperadora::kConfirmaExclusao;
  c.nomeGrade = QStringLiteral("GridGrupo");
  c.gradeHabilitaOk = false;  // only Voltar leaves the open grid
  c.colunasGrade = {{QStringLiteral("CODOPCEL"), QStringLiteral("Código"), 50},
                    {QStringLiteral("NOME"), QStringLiteral("Operadora"), 200},
                    {QStringLiteral("EXTENSAOENDERECO"), QStringLiteral("Extensão Endereço"), 200}};
  c.nomeMotorLista = QStringLiteral("PFCdOpCel");
  c.tituloLista = QStringLiteral("Relatorio Operadoras de Celular");
  c.cabecalhoLista = QStringLiteral("Codigo,000;Nome,010;Extensao Endereco Eletronico,082");
  c.larguraLista = 142;
  // Only the code has a converter, which pads it with zeros to width 3, so 7 prints as "007"; the
  // other two columns print as read. Here the positions 0, 10 and 82 equal those of the headings
  // in cabecalhoLista.
  c.linhaLista = {{QStringLiteral("CODOPCEL"), 0, [](const QVariant& v) { return FZeroEsquerda(v.toString(), 3); }},
                  {QStringLiteral("NOME"), 10},
                  {QStringLiteral("EXTENSAOENDERECO"), 82}};
  return c;
}

TFCdOpCel::TFCdOpCel(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TFCdOpCelCampos>())
{
  // Differs on purpose from nomeJanela, which is the customer register's key: the object keeps a
  // name of its own.
  setObjectName(QStringLiteral("FCdOpCel"));
  // This register tells nobody it was shown.
  setProperty("semAvisoExibicao", true);
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodOpCel);
  setCampoDescricao(ui->Nome, QStringLiteral("NOME"));
  adicionaCampo({QStringLiteral("EXTENSAOENDERECO"), ui->ExtensaoEndereco, true, true, [this] { return FValidaExtensao(); }});
  // The prefixes are written exactly as typed.
  const auto comoDigitado = [](QLineEdit* e) { return [e] { return QVariant(e->text()); }; };
  // The empty braces mean that no check is attached to either prefix. The reader returns text()
  // untrimmed, and its inner lambda captures the widget pointer by value, so it stays usable after
  // the helper has returned.
  adicionaCampo({QStringLiteral("PREFIXO"), ui->Prefixo, true, true, {}, comoDigitado(ui->Prefixo)});
  adicionaCampo({QStringLiteral("PREFIXOFIM"), ui->PrefixoFim, true, true, {}, comoDigitado(ui->PrefixoFim)});
  // Must follow the field registrations above.
  PInicializa();
}

// Placed here because destroying ui needs the complete type from ui_UFCdOpCel.h.
TFCdOpCel::~TFCdOpCel() = default;

bool TFCdOpCel::FValidaExtensao()
{
  QLineEdit* e = ui->ExtensaoEndereco;
  // A disabled field counts as valid, so it never blocks the user with an alert.
  if (!e->isEnabled()) return true;
  const QString erro = TOperadoraCelBO::FValidaExtensao(e->text());
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  // The refused text, which can only be blanks, is cleared before the focus returns to the field.
  e->clear();
  TMessageUtil::PFoco(e);
  return false;
}

QString TFCdOpCel::FMotivoEmUso()
{
  // The code is read from the table rather than from the key field on the form.
  return TOperadoraCelBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CODOPCEL")));
}

bool TFCdOpCel::eventFilter(QObject* alvo, QEvent* evento)
{
  // The search grid lists by code and has no type-ahead search: typed characters do nothing.
  if (alvo == grade() && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // Returning true swallows the key. Letters, digits and the space are printable and stop here;
    // arrows have no text and Enter gives a control character, so both go on to the base filter.
    if (!texto.isEmpty() && texto[0].isPrint()) return true;
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}
