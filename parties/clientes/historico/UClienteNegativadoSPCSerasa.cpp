#include "parties/clientes/historico/UClienteNegativadoSPCSerasa.h"

#include "core/bd/UConexao.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UCadusuaDao.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "parties/clientes/regras/UClienteBO.h"

#include <QDialog>
#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kMascaraDataNegativacao = QStringLiteral("99/99/9999;_");

// A date of the customer as the edit shows it; a zero date shows the empty mask.
QString textoDataNegativacao(const QDateTime& data)
{
  return data.isValid() && !data.isNull() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The date check reads the masked edit with every position in place
// ("15/03/    ") and writes the completed date back into it.
bool validaDataMascaraNegativacao(QLineEdit* edit, const QString& legenda)
{
  return TFuncoesTexto::FValidaDataEdit(edit, legenda, AnoBaseAtual, false);
}

} // namespace

TClienteNegativadoSPCSerasa::TClienteNegativadoSPCSerasa(QWidget* pai) : QWidget(pai)
{
  setObjectName(QStringLiteral("ClienteNegativadoSPCSerasa"));
  resize(630, 84);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  gpbNegativacaoSerasa = new QGroupBox(this);
  gpbNegativacaoSerasa->setObjectName(QStringLiteral("gpbNegativacaoSerasa"));
  layout->addWidget(gpbNegativacaoSerasa);
  auto* grade = new QGridLayout(gpbNegativacaoSerasa);

  rbtNegativadoSPCSerasa = new QRadioButton(QStringLiteral("Negativado no SPC / Serasa"), gpbNegativacaoSerasa);
  rbtNegativadoSPCSerasa->setObjectName(QStringLiteral("rbtNegativadoSPCSerasa"));
  // A lone radio button that must also go back to unchecked.
  rbtNegativadoSPCSerasa->setAutoExclusive(false);
  rbtNegativadoSPCSerasa->setEnabled(false);

  // A date edit with its caption.
  const auto data = [this](QLabel*& legenda, const char* nomeLegenda, const char* texto, QLineEdit*& edit,
                           const char* nomeEdit) {
    legenda = new QLabel(QString::fromUtf8(texto), gpbNegativacaoSerasa);
    legenda->setObjectName(QLatin1String(nomeLegenda));
    edit = new QLineEdit(gpbNegativacaoSerasa);
    edit->setObjectName(QLatin1String(nomeEdit));
    edit->setInputMask(kMascaraDataNegativacao);
    legenda->setBuddy(edit);
  };
  data(lblDataNegativacao, "lblDataNegativacao", "Data da Negativação", mskDataNegativacao, "mskDataNegativacao");
  mskDataNegativacao->setEnabled(false);

  btnBaixar = new QPushButton(QStringLiteral("Baixar"), gpbNegativacaoSerasa);
  btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
  btnBaixar->setDefault(true);
  btnBaixar->setEnabled(false);

  data(lblDataBaixa, "lblDataBaixa", "Data da Baixa", mskDataBaixa, "mskDataBaixa");

  grade->addWidget(rbtNegativadoSPCSerasa, 0, 0, 2, 1);
  grade->addWidget(lblDataNegativacao, 0, 1);
  grade->addWidget(mskDataNegativacao, 1, 1);
  grade->addWidget(lblDataBaixa, 0, 2);
  grade->addWidget(mskDataBaixa, 1, 2);
  grade->addWidget(btnBaixar, 1, 3);
  grade->setColumnStretch(0, 1);

  connect(btnBaixar, &QPushButton::clicked, this, &TClienteNegativadoSPCSerasa::btnBaixarClick);
  PMostraNegativacao(nullptr);
}

TClienteNegativadoSPCSerasa::~TClienteNegativadoSPCSerasa() = default;

void TClienteNegativadoSPCSerasa::PCarregaCliente(const QString& codCliente)
{
  if (codCliente.isEmpty()) return;
  FCliente = TClienteBO::getInstancia()->getCliente(codCliente);
  PMostraNegativacao(FCliente.get());
}

bool TClienteNegativadoSPCSerasa::FUsuarioPodeBaixar() const
{
  TCadusuaDao dao(TConexao::get()->getConexao());
  const auto usuario = dao.BuscaUsuario(UsuarioAtual.trimmed());
  return usuario && usuario->GetBaixaNegativacaoCliente();
}

void TClienteNegativadoSPCSerasa::PMostraNegativacao(const TCliente* cliente)
{
  const bool negativado = cliente && cliente->GetNegativado() == 1;
  rbtNegativadoSPCSerasa->setChecked(negativado);
  btnBaixar->setEnabled(negativado && FUsuarioPodeBaixar());
  mskDataBaixa->setEnabled(btnBaixar->isEnabled());
  mskDataNegativacao->setText(cliente ? textoDataNegativacao(cliente->GetDataNegativacao()) : QString());
  mskDataBaixa->setText(cliente ? textoDataNegativacao(cliente->GetDataBaixaNegativacao()) : QString());
}

void TClienteNegativadoSPCSerasa::btnBaixarClick()
{
  // The button closes, whatever the answers, the dialog that hosts the frame
  // directly, or the window holding it when that one is a dialog shown
  // modally (the customer search); a window merely shown around it, as the
  // customer register, stays open.
  auto* anfitriao = qobject_cast<QDialog*>(parentWidget());
  if (!anfitriao) {
    auto* janela = qobject_cast<QDialog*>(window());
    if (janela && janela != static_cast<QWidget*>(this) && janela->isModal()) anfitriao = janela;
  }
  QPointer<QDialog> guarda(anfitriao);
  PBaixaNegativacao();
  if (guarda) guarda->accept();
}

void TClienteNegativadoSPCSerasa::PBaixaNegativacao()
{
  if (!FCliente) return;
  if (!validaDataMascaraNegativacao(mskDataBaixa, lblDataBaixa->text())) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja baixar a negativação do cliente?"))) return;

  const QDate dataBaixa = QDate::fromString(mskDataBaixa->text(), QStringLiteral("dd/MM/yyyy"));
  FCliente->SetNegativado(0);
  FCliente->SetDataBaixaNegativacao(QDateTime(dataBaixa, QTime(0, 0)));
  rbtNegativadoSPCSerasa->setChecked(false);
  btnBaixar->setEnabled(false);
  if (FCliente->GetClibloqueado().trimmed() == QLatin1String("S") &&
      TMessageUtil::FConfirmacao(QStringLiteral("O cliente encontra-se bloqueado.\rDeseja realizar o desbloqueio?")))
    FCliente->SetClibloqueado(QStringLiteral("N"));

  const QString codCliente = FCliente->GetCodcliente();
  try {
    TConexaoBanco* conexao = TConexao::get()->getConexao();
    // The complement and the customer are written together or not at all.
    TTransacao transacao(conexao);
    TClienteDao dao(conexao);
    dao.Atualizar(*FCliente);
    transacao.confirmar();
  } catch (const std::exception& e) {
    // Nothing was written: the customer is shown again as it is stored.
    TMessageUtil::FErro(QStringLiteral("Não foi possível baixar a negativação do cliente.\r") + FTraduzErroBanco(e));
    PCarregaCliente(codCliente);
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Baixa realizada com sucesso!"));
  PMostraNegativacao(FCliente.get());
}
