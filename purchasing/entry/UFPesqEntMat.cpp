#include "purchasing/entry/UFPesqEntMat.h"
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "registers/master/UFrmCadastro.h"
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TFPesqEntMat> FPesqEntMat;

namespace {
// A blank date: nothing but the mask's separators ("  /  /    " as typed, "//" as the edit returns it).
bool dataVazia(const QLineEdit* e)
{
  QString t = e->text();
  t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
  return t.trimmed().isEmpty();
}
}

TFPesqEntMat::TFPesqEntMat(TFEntMat* entrada) : TFrmBasico(entrada), m_entrada(entrada)
{
  setObjectName(QStringLiteral("FPesqEntMat"));
  setWindowTitle(QStringLiteral("Pesquisa de Notas Fiscais de Entrada"));
  setModal(true);

  m_codFornec = new QLineEdit(this);
  m_codFornec->setObjectName(QStringLiteral("CodFornec"));
  m_codFornec->setMaxLength(6);
  m_nome = new QLineEdit(this);
  m_nome->setObjectName(QStringLiteral("MostraFornecedor"));
  m_nome->setEnabled(false);
  m_dataIni = new QLineEdit(this);
  m_dataIni->setObjectName(QStringLiteral("DataIni"));
  m_dataIni->setInputMask(QStringLiteral("99/99/9999;_"));
  m_dataFim = new QLineEdit(this);
  m_dataFim->setObjectName(QStringLiteral("DataFim"));
  m_dataFim->setInputMask(QStringLiteral("99/99/9999;_"));

  auto* ordem = new QGroupBox(QStringLiteral("Ordenar por"), this);
  ordem->setObjectName(QStringLiteral("Ordem"));
  m_porData = new QRadioButton(QStringLiteral("Data Entrada"), ordem);
  m_porFornecedor = new QRadioButton(QStringLiteral("Fornecedor"), ordem);
  auto* lo = new QHBoxLayout(ordem);
  lo->addWidget(m_porData);
  lo->addWidget(m_porFornecedor);
  m_porData->setChecked(true);

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 0, 0);
  g->addWidget(m_codFornec, 0, 1);
  g->addWidget(m_nome, 0, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 1, 0);
  g->addWidget(m_dataIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Final"), this), 1, 2);
  g->addWidget(m_dataFim, 1, 3);
  g->addWidget(ordem, 2, 0, 1, 5);
  g->setColumnStretch(4, 1);

  auto* btOk = new QPushButton(QStringLiteral("&Ok"), this);
  btOk->setObjectName(QStringLiteral("BtOk"));
  auto* btLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  btLimpar->setObjectName(QStringLiteral("BtLimpar"));
  auto* btSair = new QPushButton(QStringLiteral("&Sair"), this);
  btSair->setObjectName(QStringLiteral("BtSair"));
  auto* lb = new QHBoxLayout;
  for (QPushButton* b : {btOk, btLimpar, btSair}) {
    b->setAutoDefault(false);
    lb->addWidget(b);
  }
  lb->addStretch(1);
  auto* l = new QVBoxLayout(this);
  l->addLayout(g);
  l->addLayout(lb);
  connect(btOk, &QPushButton::clicked, this, &TFPesqEntMat::BtOkClick);
  connect(btLimpar, &QPushButton::clicked, this, &TFPesqEntMat::BtLimparClick);
  connect(btSair, &QPushButton::clicked, this, &QWidget::close);
  setTamanhoInicial(QSize(420, 160));
}

TFPesqEntMat::~TFPesqEntMat() = default;

void TFPesqEntMat::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!m_posicionada) {
    m_posicionada = true;
    PPosicionaJanelaCadastro(this);
    TServicosJanelas::PAvisaExibicao(windowTitle());
  }
  TMessageUtil::PFoco(m_codFornec);
}

bool TFPesqEntMat::FTeclaEnter()
{
  QWidget* f = focusWidget();
  bool segue = true;
  if (f == m_codFornec) segue = CodForneceExit2();
  else if (f == m_dataIni) segue = DataIniExit();
  else if (f == m_dataFim) segue = DataFimExit();
  if (!segue) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFPesqEntMat::FTeclaEsc()
{
  if (!m_codFornec->text().isEmpty() || !dataVazia(m_dataIni) || !dataVazia(m_dataFim))
    BtLimparClick();
  else
    close();
  return true;
}

bool TFPesqEntMat::CodForneceExit2()
{
  if (m_codFornec->isEnabled()) {
    if (m_codFornec->text().trimmed().isEmpty() && FUltimaTeclaEnter() && !FPesqFornece) {
      if (TFPesqFornece::FPesquisa()) {
        m_codFornec->setText(VCodFornecPesq);
        m_nome->setText(VNomeFornecPesq);
        m_codEscolhido = VCodFornecPesq;
        m_nomeEscolhido = VNomeFornecPesq;
      } else {
        TMessageUtil::PFoco(m_codFornec);
      }
    } else if (!m_codFornec->text().trimmed().isEmpty() && m_codFornec->text() != m_codEscolhido) {
      m_codFornec->setText(FZeroEsquerda(m_codFornec->text().trimmed(), 6));
      try {
        TConsulta q(conexao());
        q.setSQL(QStringLiteral("Select * From Fornece Where Fornece.CodFornec = :PCodFornece"));
        q.ParamByName(QStringLiteral("PCodFornece")).setAsString(m_codFornec->text());
        q.Open();
        if (q.IsEmpty()) {
          TMessageUtil::FAlerta(QString::fromUtf8("Fornecedor não cadastrado!"));
          m_codFornec->clear();
          m_nome->clear();
          TMessageUtil::PFoco(m_codFornec);
          return false;
        }
        m_nome->setText(q.FieldByName(QStringLiteral("NOME")).AsString());
      } catch (const EErro& e) {
        TMessageUtil::FErro(e.mensagem());
        return false;
      }
    }
  }
  m_codEscolhido.clear();
  m_nomeEscolhido.clear();
  return true;
}

bool TFPesqEntMat::DataIniExit()
{
  if (dataVazia(m_dataIni)) m_dataIni->setText(QStringLiteral("01/01/1900"));
  if (dataVazia(m_dataFim))
    return TFuncoesTexto::FValidaDataEdit(m_dataIni, QStringLiteral("Data inicial"), AnoBaseAtual, false);
  return TFuncoesTexto::FValidaPeriodo(m_dataIni, m_dataFim, true, AnoBaseAtual, false, QStringLiteral("Ini"),
                                       QStringLiteral("data final"), QStringLiteral("Data inicial"));
}

bool TFPesqEntMat::DataFimExit()
{
  if (dataVazia(m_dataFim)) m_dataFim->setText(QStringLiteral("01/01/2099"));
  return TFuncoesTexto::FValidaPeriodo(m_dataIni, m_dataFim, true, AnoBaseAtual, false, QStringLiteral("Fim"),
                                       QStringLiteral("data final"), QStringLiteral("Data inicial"));
}

void TFPesqEntMat::BtLimparClick()
{
  m_codFornec->clear();
  m_nome->clear();
  m_dataIni->clear();
  m_dataFim->clear();
  m_porData->setChecked(true);
  TMessageUtil::PFoco(m_codFornec);
}

void TFPesqEntMat::BtOkClick()
{
  if (!m_entrada) return;
  if (!CodForneceExit2()) return;
  if (!DataIniExit() || !DataFimExit()) return;
  TEstadoEntMat& estado = m_entrada->estado();
  estado.NotasPesquisadas = false;
  const QString filial = TServicosJanelas::FFilialLogada();
  const auto data = [](const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); };
  bool achou = false;
  try {
    achou = m_entrada->consultas().FPesquisaNotas(filial, data(m_dataIni), data(m_dataFim), m_codFornec->text().trimmed(),
                                                  m_porFornecedor->isChecked() ? entmat::TOrdemPesquisaEntMat::Fornecedor
                                                                               : entmat::TOrdemPesquisaEntMat::DataEntrada);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (!achou) {
    TMessageUtil::FAlerta(entmat::FAvisoSemNotas(filial, QStringLiteral(" neste período!")));
    BtLimparClick();
    return;
  }
  m_entrada->PMostraNotasPesquisadas();
  close();
}
