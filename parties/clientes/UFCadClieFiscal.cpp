// Fiscal data of the customer register (pre-sale operation type by the
// delivery state, tax characteristic, regime and detail, IRRF rates, SUFRAMA,
// ICMS contributor) and the window's input filters: the characters XML
// refuses kept out of the text edits as they are typed and checked again on
// leaving, digit and letter filters, phones edited as bare digits and the
// guarded paste into the customer code.
#include "parties/clientes/UFCadClie.h"
#include "parties/clientes/UFiltroEventosCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "params/UCamposobrigatorios.h"
#include "params/UParametrosBO.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

TConexaoBanco* cnFiscalCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

bool digitoFiscalCadClie(const QString& t) { return t.size() == 1 && t.at(0).isDigit(); }

} // namespace

// ------------------------------------------------------------------ creation

void TFCadClie::PConfiguraFiscalCadClie()
{
  auto* filtro = new TFiltroEventosCadClie(this, [this](QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
      // Phones are edited as bare digits.
      if (alvo == ui->Fone || alvo == ui->Fax || alvo == ui->Celular) {
        auto* e = static_cast<QLineEdit*>(alvo);
        e->setText(FExtraiDigitos(e->text()));
      }
      return false;
    }
    if (evento->type() == QEvent::FocusOut) {
      if (alvo == ui->Fax || alvo == ui->Celular) {
        auto* e = static_cast<QLineEdit*>(alvo);
        e->setText(FFormataTelefone(e->text()));
      }
      return false;
    }
    if (evento->type() == QEvent::KeyPress) return FFiltraTeclaCadClie(alvo, static_cast<QKeyEvent*>(evento));
    return false;
  });
  for (QLineEdit* e :
       {ui->Nome, ui->NomeFantasia, ui->Endereco, ui->Bairro, ui->Contato, ui->EnderecoCob, ui->BairroCob, ui->edtBairroNfe,
        ui->EnderecoEnt, ui->BairroEnt, ui->EnderecoNfe, ui->ComplementoNfe, ui->edtComplemento, ui->ComplementoCob,
        ui->ComplementoEnt, ui->EnderecoPR, ui->BairroPR, ui->NomeProp, ui->TipoCliente, ui->CodCidade, ui->CodCidadeCob,
        ui->CodCidadeEnt, ui->edtCodCidadeNfe, ui->Estado, ui->EstadoCob, ui->edtEstadoNfe, ui->EstadoEnt, ui->CodTipoPes,
        ui->CodCliente, ui->Fone, ui->Fax, ui->Celular, ui->edtSUFRAMA, ui->edtTPOPadraoPrevenda})
    e->installEventFilter(filtro);

  connect(ui->cmbRegime, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i == 2) {
      ui->cmbDetalhe->setEnabled(ui->cmbRegime->isEnabled());
    } else {
      ui->cmbDetalhe->setCurrentIndex(0);
      ui->cmbDetalhe->setEnabled(false);
    }
  });
  connect(ui->Estado, &QLineEdit::textChanged, this, [this](const QString& texto) {
    if (texto.trimmed().isEmpty()) return;
    const bool livre = TFuncoesTexto::FAreaLivreComercio(texto.trimmed(), {}, true);
    ui->lblSuframa->setVisible(livre);
    ui->edtSUFRAMA->setVisible(livre);
  });
  connect(ui->edtSUFRAMA, &QLineEdit::textChanged, this, [this](const QString& texto) {
    const QString digitos = FExtraiDigitos(texto);
    if (digitos != texto) ui->edtSUFRAMA->setText(digitos);
  });
  connect(ui->edtTPOPadraoPrevenda, &QLineEdit::textChanged, this, [this](const QString& texto) {
    ui->cmbTPOPadraoPrevenda->setKeyValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(FZeroEsquerda(texto.trimmed(), 3)));
  });
  connect(ui->cmbTPOPadraoPrevenda, qOverload<int>(&QComboBox::activated), this,
          [this] { ui->edtTPOPadraoPrevenda->setText(ui->cmbTPOPadraoPrevenda->KeyValue().toString()); });
  connect(ui->ContribuinteICMS, &QCheckBox::clicked, this, [this](bool marcado) {
    if (marcado && ui->ContribuinteICMS->isEnabled() && ui->InscEst->text().trimmed().isEmpty())
      TMessageUtil::FInformacao(QStringLiteral("Ao marcar o cliente como \"Contribuinte de ICMS\", é obrigatório informar "
                                               "a sua inscrição estadual."));
  });
  connect(ui->InscEst, &QLineEdit::textChanged, this, [this](const QString& texto) {
    if (texto.trimmed().isEmpty()) ui->ContribuinteICMS->setChecked(false);
  });
  // The regime, its detail and the tax characteristic drop their lists down
  // when entered from the keyboard.
  auto* abreLista = new TFiltroEventosCadClie(this, [](QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason || razao == Qt::MouseFocusReason)
      return false;
    auto* lista = static_cast<QComboBox*>(alvo);
    QMetaObject::invokeMethod(
      lista, [lista] { if (lista->hasFocus() && !lista->view()->isVisible()) lista->showPopup(); }, Qt::QueuedConnection);
    return false;
  });
  for (QComboBox* c : {static_cast<QComboBox*>(ui->cmbRegime), static_cast<QComboBox*>(ui->cmbDetalhe),
                       static_cast<QComboBox*>(ui->cmbCaracTrib)})
    c->installEventFilter(abreLista);
  PCarregaCaracTrib();
}

// ------------------------------------------------------------------ key filters

bool TFCadClie::FCaractereInvalidoXml(QChar tecla)
{
  if (tecla != u'"' && tecla != u'\'' && tecla != u'<' && tecla != u'>') return false;
  TMessageUtil::FInformacao(QStringLiteral("O caractere digitado não pode ser inserido neste campo, pois ele é considerado "
                                           "\rinválido para a geração de arquivos XML, como a NF-e e a integração "
                                           "OFF-Line. "));
  return true;
}

// True when the key is dropped.
bool TFCadClie::FFiltraTeclaCadClie(QObject* alvo, QKeyEvent* tecla)
{
  auto* e = qobject_cast<QLineEdit*>(alvo);
  if (!e) return false;
  const QString texto = tecla->text();
  const bool controle = texto.isEmpty() || texto.at(0).category() == QChar::Other_Control;
  const bool backspace = tecla->key() == Qt::Key_Backspace;
  const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;

  if (e == ui->CodCliente && tecla->matches(QKeySequence::Paste)) {
    bool inteiro = false;
    const QString colado = QApplication::clipboard()->text().trimmed();
    colado.toLongLong(&inteiro);
    if (inteiro) return false;
    TMessageUtil::FAlerta(QStringLiteral("Não foi possivel colar o texto, devido a existência de caracteres inválidos. "
                                         "Verifique."));
    TMessageUtil::PFoco(ui->CodCliente);
    return true;
  }
  if (e == ui->edtSUFRAMA) {
    if (tecla->matches(QKeySequence::Paste) || tecla->matches(QKeySequence::Copy)) return false;
    return !controle && !digitoFiscalCadClie(texto);
  }
  if (controle && !backspace) return false;
  if (e == ui->TipoCliente || e == ui->CodCliente || e == ui->edtTPOPadraoPrevenda)
    return !backspace && !digitoFiscalCadClie(texto);
  if (e == ui->CodCidade || e == ui->CodCidadeCob || e == ui->CodCidadeEnt || e == ui->edtCodCidadeNfe)
    return !backspace && !enter && !digitoFiscalCadClie(texto);
  if (e == ui->Estado || e == ui->EstadoCob || e == ui->edtEstadoNfe || e == ui->EstadoEnt)
    return digitoFiscalCadClie(texto);
  if (e == ui->CodTipoPes) {
    if (backspace) return false;
    const QString letra = texto.toUpper();
    if (letra != u"F" && letra != u"J") return true;
    if (letra != texto) {
      // The lower-case letter typed goes in as the capital.
      e->insert(letra);
      return true;
    }
    return false;
  }
  if (e == ui->Fone || e == ui->Fax || e == ui->Celular) return false;
  return !texto.isEmpty() && FCaractereInvalidoXml(texto.at(0));
}

// ------------------------------------------------------------------ XML checks on leaving

bool TFCadClie::FValidaXmlCadClie(QLineEdit* campo, const QString& nome)
{
  if (!FValidaCaracteresXml(campo->text(), nome)) return true;
  PFocaCampoCadClie(campo);
  return false;
}

bool TFCadClie::FValidaNomeFantasiaXml() { return FValidaXmlCadClie(ui->NomeFantasia, QStringLiteral("Nome Fantasia")); }
bool TFCadClie::FValidaContato() { return FValidaXmlCadClie(ui->Contato, QStringLiteral("Contato")); }
bool TFCadClie::FValidaBairroCob() { return FValidaXmlCadClie(ui->BairroCob, QStringLiteral("Bairro de cobrança")); }
bool TFCadClie::FValidaEnderecoPR()
{
  return FValidaXmlCadClie(ui->EnderecoPR, QStringLiteral("Endereço do produtor rural"));
}
bool TFCadClie::FValidaBairroPR() { return FValidaXmlCadClie(ui->BairroPR, QStringLiteral("Bairro do produtor rural")); }
bool TFCadClie::FValidaNomeProp() { return FValidaXmlCadClie(ui->NomeProp, QStringLiteral("Nome da propriedade rural")); }

bool TFCadClie::FValidaBairroEnt()
{
  if (!ui->BairroEnt->text().trimmed().isEmpty())
    ui->BairroEnt->setText(TFuncoesTexto::FNormalizaTexto(ui->BairroEnt->text()));
  return FValidaXmlCadClie(ui->BairroEnt, QStringLiteral("Bairro de entrega"));
}

// ------------------------------------------------------------------ pre-sale operation type

void TFCadClie::PCarregaTPOPrevenda(const QString& estadoEntrega, const QString& atual, bool limpa)
{
  m_tposPrevendaCadClie.clear();
  m_tposPrevendaCarregados = false;
  QString estadoFilial;
  {
    TConsulta f(cnFiscalCadClie());
    f.setSQL(QStringLiteral("Select Estado From Filiais Where CodEmpresa = :PCodEmpresa"));
    f.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual.trimmed());
    f.Open();
    if (!f.IsEmpty()) estadoFilial = f.Fields(0).AsString().trimmed();
    const QString digito = estadoFilial == estadoEntrega.trimmed() ? QStringLiteral("5") : QStringLiteral("6");
    TConsulta q(cnFiscalCadClie());
    q.setSQL(QStringLiteral(
      "Select CodOper, Descricao From CdOperc Where NOP starting with :PDigito And substring(NOP from 1 for 4) <> '5929' "
      "And substring(NOP from 6 for 4) <> '6929' And TpOperacao in ('1', '2', '3', '4') And Ativo = 'S' "
      "And Coalesce(DevVenda, 'N') <> 'S' And Coalesce(DevCmp, 'N') <> 'S' Order By CodOper"));
    q.ParamByName(QStringLiteral("PDigito")).setAsString(digito);
    q.Open();
    ui->cmbTPOPadraoPrevenda->clear();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString codigo = q.Fields(0).AsString().trimmed();
      m_tposPrevendaCadClie << codigo;
      ui->cmbTPOPadraoPrevenda->adicionaItem(q.Fields(1).AsString().trimmed(), codigo);
    }
    m_tposPrevendaCarregados = true;
  }
  const QString codigo = atual.trimmed().isEmpty() ? QString() : FZeroEsquerda(atual.trimmed(), 3);
  if (!codigo.isEmpty() && m_tposPrevendaCadClie.contains(codigo)) ui->edtTPOPadraoPrevenda->setText(codigo);
  else if (limpa) ui->edtTPOPadraoPrevenda->clear();
}

bool TFCadClie::FValidaTPOPrevenda(bool validaBranco)
{
  if (ui->grpTPOPadraoPrevenda->isHidden()) return true;
  const QString codigo = ui->edtTPOPadraoPrevenda->text().trimmed();
  if (codigo.isEmpty()) {
    if (!validaBranco || !FObrigatorioCadClie(QStringLiteral("TPOPADRAOPREVENDA"))) return true;
    return FRecusaCadClie(QStringLiteral("Tipo de operação para cálculo de impostos na pré-venda não pode ficar em branco."),
                          ui->edtTPOPadraoPrevenda, false);
  }
  const QString codOp = FZeroEsquerda(codigo, 3);
  ui->edtTPOPadraoPrevenda->setText(codOp);
  if (m_tposPrevendaCarregados && m_tposPrevendaCadClie.contains(codOp)) {
    ui->cmbTPOPadraoPrevenda->setKeyValue(codOp);
    return true;
  }
  ui->cmbTPOPadraoPrevenda->setKeyValue({});
  return FRecusaCadClie(QStringLiteral("O tipo de operação informado para cálculo de impostos na pré-venda não está "
                                       "cadastrado ou é inválido para o estado de entrega informado."),
                        ui->edtTPOPadraoPrevenda, true);
}

// ------------------------------------------------------------------ tax configuration

void TFCadClie::PCarregaCaracTrib()
{
  try {
    TConsulta q(cnFiscalCadClie());
    q.setSQL(QStringLiteral("SELECT COD_TRIBUTARIO, DESCRICAO FROM CADASTROTRIBUTARIO"));
    q.Open();
    ui->cmbCaracTrib->clear();
    for (q.First(); !q.Eof(); q.Next())
      ui->cmbCaracTrib->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("\r") + e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
  ui->cmbCaracTrib->setKeyValue({});
}

bool TFCadClie::FValidaRegimeTributario()
{
  if (ui->cmbRegime->currentIndex() != 2 || ui->cmbDetalhe->currentIndex() > 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("É necessário escolher um \"Detalhamento\" quando a opção de \"Regime Normal\" "
                                       "estiver selecionada."));
  PFocaCampoCadClie(ui->cmbDetalhe);
  return false;
}

bool TFCadClie::FValidaAliquotaIRRF(TNumEdit* aliquota)
{
  const QString nome = aliquota->objectName() == u"edtAliqIRRFServc" ? QStringLiteral("alíquota de IRRF de Serviço")
                                                                      : QStringLiteral("alíquota de IRRF de Produto");
  const double valor = aliquota->Value();
  QString mensagem;
  if (valor < 0) mensagem = QStringLiteral("A ") + nome + QStringLiteral(" não pode ser negativa.");
  else if (valor > 100) mensagem = QStringLiteral("A ") + nome + QStringLiteral(" não pode ser superior a 100%.");
  if (mensagem.isEmpty()) return true;
  return FRecusaCadClie(mensagem, aliquota, false);
}

bool TFCadClie::FValidaAliquotasIRRF()
{
  return FValidaAliquotaIRRF(ui->edtAliqIRRFServc) && FValidaAliquotaIRRF(ui->edtAliqIRRFProd);
}

// ------------------------------------------------------------------ SUFRAMA and state registration

bool TFCadClie::FValidaSuframa()
{
  const QString s = ui->edtSUFRAMA->text().trimmed();
  if (s.isEmpty()) return true;
  QString mensagem;
  if (s.size() <= 7) {
    mensagem = QStringLiteral("A Inscrição SUFRAMA deve conter 8 ou 9 caracteres!");
  } else if (s.startsWith(QStringLiteral("00"))) {
    mensagem = QStringLiteral("A Inscrição SUFRAMA é inválida!\rOs dois primeiros dígitos não podem ser \"00\".");
  } else if (s.size() == 9) {
    int soma = 0;
    for (int i = 0; i < 8; ++i) soma += (9 - i) * s.at(i).digitValue();
    const int resto = soma % 11;
    const int digito = resto >= 2 ? 11 - resto : 0;
    if (s.at(8).digitValue() != digito) mensagem = QStringLiteral("A Inscrição SUFRAMA é inválida!");
  }
  if (mensagem.isEmpty()) return true;
  return FRecusaCadClie(mensagem, ui->edtSUFRAMA, false);
}

void TFCadClie::PSugereInscEstMG(const QString& texto)
{
  if (ui->Estado->text().trimmed() == u"MG" && texto.size() == 11) ui->InscEst->setText(FZeroEsquerda(texto, 13));
}
