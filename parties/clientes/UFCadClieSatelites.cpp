// The customer register's product groups, photos, import from a supplier and
// the printout of the customer shown.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/fotos/UFCadClieFoto.h"
#include "parties/clientes/importacao/UFImportFornec.h"
#include "parties/clientes/relatorio/URelatorioCliente.h"
#include "registers/parametros/UFDlgListaGruProd.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kChaveImpressaoSatCadClie = QStringLiteral("FCadClie");

QString textoSatCadClie(const TConsulta& q, const char* coluna)
{
  return q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
}

} // namespace

void TFCadClie::PConfiguraSatelitesCadClie()
{
  connect(ui->btGruProd, &QPushButton::clicked, this, &TFCadClie::btGruProdClick);
  connect(ui->BtIncluirFoto, &QPushButton::clicked, this, &TFCadClie::BtIncluirFotoClick);
  connect(ui->BtImportar, &QPushButton::clicked, this, &TFCadClie::BtImportarClick);
  connect(ui->BtImprimir, &QPushButton::clicked, this, &TFCadClie::BtImprimirClick);
  ui->btGruProd->setToolTip(QStringLiteral("Cadastrar grupos de produto relacionados a este cliente"));
  ui->BtIncluirFoto->setToolTip(QStringLiteral("Cadastrar uma foto(.BMP)."));
  ui->BtImprimir->setText(QStringLiteral("&Imprimir"));
  ui->BtImprimir->setToolTip(QStringLiteral("Imprimir Dados do Cliente Selecionado"));
  ui->BtImportar->setText(QStringLiteral("Im&portar"));

  // The report engine of the printout: 80 columns of a dot-matrix page.
  m_relCli = new TPrintFast(this);
  m_relCli->setObjectName(QStringLiteral("PRelCli"));
  m_relCli->PrinterName = pfEpson9pinos;
  m_relCli->QtLines = 60;
  m_relCli->PageWidth = 80;
}

// ------------------------------------------------------------------ product groups

void TFCadClie::btGruProdClick()
{
  try {
    m_gruposProdutoCliente = PSelecionaGruposProduto(m_gruposProdutoCliente);
  } catch (const EErro& e) {
    TMessageUtil::FErro(FTraduzErroBanco(e));
  }
}

// ------------------------------------------------------------------ photos

void TFCadClie::BtIncluirFotoClick()
{
  TFCadClieFoto fotos(this);
  fotos.setAttribute(Qt::WA_DeleteOnClose, false);
  fotos.setCliente(ui->CodCliente->text(), ui->Nome->text(), m_opcao);
  TExecutorModal::FExecuta(&fotos);
}

// ------------------------------------------------------------------ import from a supplier

void TFCadClie::BtImportarClick()
{
  std::unique_ptr<TFImportFornec> importacao;
  {
    TCursorEspera espera;
    importacao = std::make_unique<TFImportFornec>(this, this);
    importacao->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  TExecutorModal::FExecuta(importacao.get());
}

void TFCadClie::PPreencheComFornecedor(const TConsulta& f)
{
  auto t = [&f](const char* coluna) { return textoSatCadClie(f, coluna); };
  ui->CodFornec->setText(t("CODFORNEC"));
  ui->MostraFornecedor->setText(t("NOME"));
  ui->Nome->setText(t("NOME"));
  ui->NomeFantasia->setText(t("NOMEFANTASIA"));
  ui->Bairro->setText(t("BAIRRO"));
  ui->Cep->setText(t("CEP"));
  ui->Estado->setText(t("ESTADO"));
  // The NF-e address takes the supplier's street wherever NF-e or NFS-e is issued.
  ui->Endereco->setText(t("ENDERECO"));
  if (m_usaNFe) ui->EnderecoNfe->setText(t("ENDERECO"));
  if (!t("NUMERO").isEmpty()) ui->edtNumero->setText(t("NUMERO"));
  if (m_usaNFe) ui->NumeroNfe->setText(t("NUMERO"));
  const QString complemento = t("COMPLEMENTO").left(15);
  if (!complemento.isEmpty()) ui->edtComplemento->setText(complemento);
  if (m_usaNFe) ui->ComplementoNfe->setText(complemento);
  try {
    PCarregaCidadesCadClie(ui->MostraCidade, ui->Estado->text());
  } catch (const EErro& e) {
    TMessageUtil::FErro(FTraduzErroBanco(e));
  }
  ui->CodCidade->setText(t("CODCIDADE"));
  ui->MostraCidade->setKeyValue(t("CODCIDADE"));
  ui->Fone->setText(FFormataTelefone(FSomenteNumeros(t("FONE"))));
  ui->Fax->setText(FFormataTelefone(FSomenteNumeros(t("FAX"))));
  // A cellular with its area code: the first two digits are the prefix.
  const QString celular = FSomenteNumeros(t("CELULAR"));
  if (celular.size() < 10) {
    ui->Celular->setText(FFormataTelefone(celular));
  } else {
    ui->PrefixCelular->setText(celular.left(2));
    ui->Celular->setText(FFormataTelefone(celular.mid(2)));
  }
  const QString tipo = t("PESSOA_FJ");
  ui->CodTipoPes->setText(tipo);
  const bool juridica = tipo != u"F";
  ui->MostraTipoPes->setKeyValue(juridica ? QStringLiteral("J") : QStringLiteral("F"));
  PMascaraCgcCpf(juridica);
  ui->CGCCPF->setText(FSomenteNumeros(t("CGCCPF")));
  ui->InscEst->setText(t("INSCEST"));
  ui->HomePage->setText(t("HOMEPAGE"));
  ui->EMail->setText(t("EMAIL"));
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  if (ui->Dt_Cadastro->isEnabled()) TMessageUtil::PFoco(ui->Dt_Cadastro);
}

// ------------------------------------------------------------------ printout

void TFCadClie::BtImprimirClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(kChaveImpressaoSatCadClie);
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  m_relCli->SetPreview(OpcaoImpressao == u"V");
  PImprimeCliente();
}

void TFCadClie::PImprimeCliente()
{
  TDadosRelatorioCliente d;
  d.codigo = ui->CodCliente->text();
  d.nome = ui->Nome->text();
  d.dtNascimento = ui->Dt_Nascimento->text();
  d.tipoPessoa = ui->MostraTipoPes->currentText();
  d.cgcCpf = ui->CGCCPF->text();
  d.inscEst = ui->InscEst->text();
  d.dtCadastro = ui->Dt_Cadastro->text();
  d.dtValCad = ui->Dt_ValCad->text();
  d.limiteCredito = ui->LimiteCredito->text();
  d.nomeFantasia = ui->NomeFantasia->text();
  d.endereco = ui->Endereco->text();
  d.cep = ui->Cep->text();
  d.bairro = ui->Bairro->text();
  d.cidade = ui->MostraCidade->currentText();
  d.estado = ui->Estado->text();
  d.fone = ui->Fone->text();
  d.fax = ui->Fax->text();
  for (int i = 1; i <= 10; ++i) {
    const auto* campo = findChild<QLineEdit*>(QStringLiteral("EdCampoLivre%1").arg(i));
    const auto* rotulo = findChild<QLabel*>(QStringLiteral("CampoLivre%1").arg(i));
    if (campo && rotulo && !campo->text().trimmed().isEmpty()) d.camposLivres.append({rotulo->text(), campo->text()});
  }
  d.contato = ui->Contato->text();
  const std::pair<const char*, TComboLookup*> consultas[] = {
    {"Status........: ", ui->MostraStatus},         {"Segmento......: ", ui->MostraSegmento},
    {"Vendedor......: ", ui->MostraVendedor},       {"Transportadora: ", ui->MostraTransportadora},
    {"Prazo de Pagto: ", ui->MostraPrazo},          {"Conta Contábil: ", ui->MostraContaContabil}};
  for (const auto& [rotulo, lista] : consultas)
    if (!lista->currentText().trimmed().isEmpty()) d.consultas.append({QString::fromUtf8(rotulo), lista->currentText()});
  d.email = ui->EMail->text();
  d.homePage = ui->HomePage->text();
  d.observacao = ui->Observacao->toPlainText();
  d.enderecoCob = ui->EnderecoCob->text();
  d.cepCob = ui->CepCob->text();
  d.bairroCob = ui->BairroCob->text();
  d.cidadeCob = ui->MostraCidadeCob->currentText();
  d.estadoCob = ui->EstadoCob->text();
  d.enderecoEnt = ui->EnderecoEnt->text();
  d.cepEnt = ui->CepEnt->text();
  d.bairroEnt = ui->BairroEnt->text();
  d.cidadeEnt = ui->MostraCidadeEnt->currentText();
  d.estadoEnt = ui->EstadoEnt->text();
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  try {
    if (!ui->CodFornec->isHidden() && !ui->CodFornec->text().trimmed().isEmpty()) {
      d.codFornec = ui->CodFornec->text().trimmed();
      TConsulta q(cn);
      q.setSQL(QStringLiteral("Select Nome From Fornece Where CodFornec = :PCodFornec"));
      q.ParamByName(QStringLiteral("PCodFornec")).setAsString(d.codFornec);
      q.Open();
      if (!q.IsEmpty()) d.nomeFornec = q.Fields(0).AsString().trimmed();
    }
    d.dependentes = FDependentesCliente(cn, ui->CodCliente->text().trimmed());
  } catch (const EErro& e) {
    TMessageUtil::FErro(FTraduzErroBanco(e));
    return;
  }
  PImprimeRelatorioCliente(m_relCli, kChaveImpressaoSatCadClie, d);
}
