#include "payables/entry/UfCadPaImportaFolhaPagto.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/entry/UImportaFolhaPagto.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfCadPaImportaFolhaPagto* fCadPaImportaFolhaPagto = nullptr;

namespace {
QLineEdit* fcEdit(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  return e;
}
QPushButton* fcInfo(QWidget* pai, const char* nome, const QString& texto)
{
  auto* b = new QPushButton(QStringLiteral("?"), pai);
  b->setObjectName(QString::fromLatin1(nome));
  QObject::connect(b, &QPushButton::clicked, pai, [texto] { TMessageUtil::FInformacao(texto); });
  return b;
}
} // namespace

TfCadPaImportaFolhaPagto::TfCadPaImportaFolhaPagto(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("fCadPaImportaFolhaPagto"));
  setWindowTitle(QStringLiteral("Cadastro de parametros da importação de folhas de pagamento"));
  setModal(true);
  // Kept once created, until the program ends: each showing reads its lists
  // and the settings again (PCarrega).
  setAttribute(Qt::WA_DeleteOnClose, false);
  ColunaCpf = fcEdit(this, "ColunaCpf", 1);
  ColunaValor = fcEdit(this, "ColunaValor", 1);
  NLinhaComecamDados = fcEdit(this, "NLinhaComecamDados", 6);
  for (QLineEdit* e : {ColunaCpf, ColunaValor}) e->installEventFilter(this);
  NLinhaComecamDados->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
  TipoDocto = fcEdit(this, "TipoDocto", 2);
  TipoDocto->setEnabled(false);
  MostraTipoDoc = new TComboLookup(this);
  MostraTipoDoc->setObjectName(QStringLiteral("MostraTipoDoc"));
  CodOper = fcEdit(this, "CodOper", 3);
  CodOper->setEnabled(false);
  MostraOperacao = new TComboLookup(this);
  MostraOperacao->setObjectName(QStringLiteral("MostraOperacao"));
  codDocto = fcEdit(this, "codDocto", 8);
  connect(codDocto, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) codDocto->setText(t.toUpper());
  });
  CtaCxaPreLiq = fcEdit(this, "CtaCxaPreLiq", 9);
  CtaCxaPreLiq->setInputMask(QStringLiteral("99.99.999;_"));
  MostraContaCxa = new TComboLookup(this);
  MostraContaCxa->setObjectName(QStringLiteral("MostraContaCxa"));
  centroCustoigualFilial = new QCheckBox(QStringLiteral("Centro de custo igual a filial"), this);
  centroCustoigualFilial->setObjectName(QStringLiteral("centroCustoigualFilial"));
  BtSalvaPar = new QPushButton(QStringLiteral("&Salvar"), this);
  BtSalvaPar->setObjectName(QStringLiteral("BtSalvaPar"));
  BtSair = new QPushButton(QStringLiteral("Sai&r"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));

  auto* g = new QGridLayout(this);
  int l = 0;
  g->addWidget(new QLabel(QStringLiteral("Coluna CPF no arquivo "), this), l, 0);
  g->addWidget(ColunaCpf, l, 1);
  g->addWidget(fcInfo(this, "BtInfoCpf", QStringLiteral("Insira a letra correspondente a coluna excel com os dados de \"CPF\" no arquivo.")), l++, 2);
  g->addWidget(new QLabel(QStringLiteral("Coluna Valor no arquivo"), this), l, 0);
  g->addWidget(ColunaValor, l, 1);
  g->addWidget(fcInfo(this, "BtInfoValor", QStringLiteral("Insira a letra correspondente a coluna excel com os dados de \"Valor da parcela\" no arquivo.")), l++, 2);
  g->addWidget(new QLabel(QStringLiteral("N° Linha inicio importação"), this), l, 0);
  g->addWidget(NLinhaComecamDados, l, 1);
  g->addWidget(fcInfo(this, "BtInfoLinha", QStringLiteral("Insira o numero da linha onde começam os dados a serem importados (depois do cabeçalho).")), l++, 2);
  g->addWidget(new QLabel(QStringLiteral("Tipo de Doc."), this), l, 0);
  g->addWidget(TipoDocto, l, 1);
  g->addWidget(MostraTipoDoc, l++, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Tp. Operação"), this), l, 0);
  g->addWidget(CodOper, l, 1);
  g->addWidget(MostraOperacao, l++, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Código do documento"), this), l, 0);
  g->addWidget(codDocto, l++, 1);
  g->addWidget(new QLabel(QStringLiteral("Conta Caixa para diferença paga"), this), l, 0);
  g->addWidget(CtaCxaPreLiq, l, 1);
  g->addWidget(MostraContaCxa, l++, 2, 1, 2);
  g->addWidget(centroCustoigualFilial, l++, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("ATENÇÃO: Reinicie o sistema para atualizar as configurações."), this), l++, 0, 1, 4);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtSalvaPar);
  b->addWidget(BtSair);
  g->addLayout(b, l, 0, 1, 4);

  connect(MostraTipoDoc, qOverload<int>(&QComboBox::activated), this,
          [this] { TipoDocto->setText(MostraTipoDoc->KeyValue().toString()); });
  connect(MostraOperacao, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { CodOper->setText(MostraOperacao->KeyValue().toString()); });
  connect(MostraContaCxa, qOverload<int>(&QComboBox::activated), this,
          [this] { CtaCxaPreLiq->setText(MostraContaCxa->KeyValue().toString()); });
  connect(BtSalvaPar, &QPushButton::clicked, this, &TfCadPaImportaFolhaPagto::BtSalvaParClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

TfCadPaImportaFolhaPagto::~TfCadPaImportaFolhaPagto()
{
  if (fCadPaImportaFolhaPagto == this) fCadPaImportaFolhaPagto = nullptr;
}

void TfCadPaImportaFolhaPagto::FAbre()
{
  if (!fCadPaImportaFolhaPagto) fCadPaImportaFolhaPagto = new TfCadPaImportaFolhaPagto;
  fCadPaImportaFolhaPagto->PCarrega();
  TExecutorModal::FExecuta(fCadPaImportaFolhaPagto);
}

void TfCadPaImportaFolhaPagto::hideEvent(QHideEvent* evento)
{
  m_dmPag.reset();
  TFrmBasico::hideEvent(evento);
}

void TfCadPaImportaFolhaPagto::PCarrega()
{
  // The lists are read again each time: types, operations and accounts
  // registered since the window was last shown are offered.
  TConexaoBanco* cn = TConexoesPrograma::get()->DbOrvalis();
  // The payables data module of this showing: its document types fill the list.
  m_dmPag = std::make_unique<TDmPag>(cn);
  pgEncheListaModulo(MostraTipoDoc, m_dmPag->TipoDoc(), "TIPODOCTO", "DESCTIPO", {}, "TIPODOCTO");
  pgEncheLista(cn, MostraOperacao, QStringLiteral("Select * From CdOperC where TPOPERACAO = '5'"), "CODOPER", "DESCRICAO");
  pgEncheLista(cn, MostraContaCxa,
               QStringLiteral("Select PContas.ContaCx, PContas.Descricao From PContas Where PContas.DC = 'D' "
                              "Order By PContas.Descricao"),
               "CONTACX", "DESCRICAO");
  const TParametrosFolha p = TParametrosFolha::FLe(TConexoesPrograma::get()->DbOrvalis());
  ColunaCpf->setText(p.ColunaCpf);
  ColunaValor->setText(p.ColunaValor);
  NLinhaComecamDados->setText(p.LinhaDados);
  TipoDocto->setText(p.TipoDocto);
  MostraTipoDoc->setKeyValue(p.TipoDocto);
  CodOper->setText(p.Operacao);
  MostraOperacao->setKeyValue(p.Operacao);
  CodOper->setText(p.Operacao);
  codDocto->setText(p.CodDocto);
  CtaCxaPreLiq->setText(p.ContaCaixa);
  MostraContaCxa->setKeyValue(p.ContaCaixa);
  centroCustoigualFilial->setChecked(p.CentroCustoIgualFilial.toUpper() == QLatin1String("S"));
}

bool TfCadPaImportaFolhaPagto::eventFilter(QObject* alvo, QEvent* evento)
{
  if ((alvo == ColunaCpf || alvo == ColunaValor) && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const QString t = k->text();
    if (!t.isEmpty() && t[0].isPrint()) {
      if (!t[0].isLetter()) return true;
      if (t != t.toUpper()) {
        static_cast<QLineEdit*>(alvo)->insert(t.toUpper());
        return true;
      }
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TfCadPaImportaFolhaPagto::FValidaContaCaixa()
{
  const QString conta = CtaCxaPreLiq->text().remove('.').trimmed();
  if (conta.isEmpty()) return true;
  if (MostraContaCxa->findData(conta) < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Conta Caixa não cadastrada ou inválida!"));
    CtaCxaPreLiq->clear();
    TMessageUtil::PFoco(CtaCxaPreLiq);
    return false;
  }
  MostraContaCxa->setKeyValue(conta);
  return true;
}

bool TfCadPaImportaFolhaPagto::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (deixado == CtaCxaPreLiq) {
    if (CtaCxaPreLiq->text().remove('.').trimmed().isEmpty()) {
      MostraContaCxa->setFocus();
      MostraContaCxa->showPopup();
      return true;
    }
    if (!FValidaContaCaixa()) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

void TfCadPaImportaFolhaPagto::BtSalvaParClick()
{
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PARAPAG"));
    q.Open();
    const bool existe = q.Fields(0).AsInteger() > 0;
    q.setSQL(existe ? QStringLiteral("UPDATE PARAPAG SET COLUNACPFFOLPGTO = :Cpf, COLUNASALARIOFOLPGTO = :Valor, "
                                     "LINHADADOSFOLPGTO = :Linha, TIPODOCTOFOLPGTO = :Tipo, TIPOOPERFOLPGTO = :Oper, "
                                     "CODDOCTOFOLPGTO = :Docto, CONTACAIXAFOLPGTO = :Conta, CENTROCUSTOIGUALFILIAL = :Centro")
                    : QStringLiteral("INSERT INTO PARAPAG (COLUNACPFFOLPGTO, COLUNASALARIOFOLPGTO, LINHADADOSFOLPGTO, "
                                     "TIPODOCTOFOLPGTO, TIPOOPERFOLPGTO, CODDOCTOFOLPGTO, CONTACAIXAFOLPGTO, "
                                     "CENTROCUSTOIGUALFILIAL) VALUES (:Cpf, :Valor, :Linha, :Tipo, :Oper, :Docto, :Conta, :Centro)"));
    q.ParamByName(QStringLiteral("Cpf")).setAsString(ColunaCpf->text().trimmed());
    q.ParamByName(QStringLiteral("Valor")).setAsString(ColunaValor->text().trimmed());
    const QString linha = NLinhaComecamDados->text().trimmed();
    if (linha.isEmpty()) q.ParamByName(QStringLiteral("Linha")).setValue(QVariant());
    else q.ParamByName(QStringLiteral("Linha")).setAsInteger(linha.toInt());
    q.ParamByName(QStringLiteral("Tipo")).setAsString(TipoDocto->text().trimmed());
    q.ParamByName(QStringLiteral("Oper")).setAsString(CodOper->text().trimmed());
    q.ParamByName(QStringLiteral("Docto")).setAsString(codDocto->text().trimmed());
    q.ParamByName(QStringLiteral("Conta")).setAsString(CtaCxaPreLiq->text().remove('.').trimmed());
    q.ParamByName(QStringLiteral("Centro")).setAsString(centroCustoigualFilial->isChecked() ? QStringLiteral("S")
                                                                                             : QStringLiteral("N"));
    q.ExecSQL();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a gravação dos parâmetros:\r\n") + e.mensagem());
    return;
  }
  accept();
  close();
}
