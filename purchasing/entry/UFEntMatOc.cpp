// The purchase order of an entry: "Nº OC" left with Enter checks the order
// and fills the header; with the complete import configured, the pending
// items are chosen and the header, its payables and every chosen item are
// saved at once, leaving the new entry open for alteration.
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UFDlgSelecaoItensOCImp.h"
#include "purchasing/entry/UImportaOcEntMat.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using entmat::TCamposCabecalhoEntMat;
using entmat::TImportaOcEntMat;
using entmat::TRespostaCab;

bool TFEntMat::FSelecionaItensOc(const QString& numeroOc, QStringList& codigos)
{
  return TFDlgSelecaoItensOCImp::FSelecionaItens(m_consultas->conexao(), numeroOc, codigos, this);
}

bool TFEntMat::NumeroOcExit2()
{
  bool abrePesquisa = false, completa = false;
  const int decimais = numero(QStringLiteral("PrecoNf"))->Decimals();
  const bool ok = FExecutaCheckCabecalho([&](TCamposCabecalhoEntMat& c) {
    TImportaOcEntMat oc(m_consultas->conexao(), m_estado, c.valores(), c.contexto());
    oc.setDecimaisPreco(decimais);
    return oc.NumeroOcExit2([](const QString& p) { return TMessageUtil::FConfirmacao(p); }, &abrePesquisa, &completa);
  });
  if (!ok) return false;
  if (completa) ImportarOcCompleta();
  return FExecutaCheckCabecalho([&](TCamposCabecalhoEntMat& c) {
    return TImportaOcEntMat(m_consultas->conexao(), m_estado, c.valores(), c.contexto()).FConfereNumeroNf();
  });
}

void TFEntMat::ImportarOcCompleta()
{
  for (const char* nome : {"Dt_Emissao", "Dt_Entrada"}) {
    QLineEdit* data = edit(QString::fromLatin1(nome));
    if (data->text().remove(QLatin1Char('/')).trimmed().isEmpty()) data->setText(DataMovAtual);
  }
  const QString numeroOc = entmat::FNumeroOc(edit(QStringLiteral("NumeroOc"))->text());
  QStringList codigos;
  bool escolheu = false;
  try {
    escolheu = FSelecionaItensOc(numeroOc, codigos);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (!escolheu) {
    PCamposLimpa(QStringLiteral("T"));
    m_estado.ImportacaoOcAbandonada = true;
    PSetaFoco(campo(QStringLiteral("CodOper")));
    return;
  }

  entmat::TValoresCabEntMat valores = FValoresCabecalho();
  TImportaOcEntMat oc(m_consultas->conexao(), m_estado, valores, FContextoCabecalho(false));
  oc.setDecimaisPreco(numero(QStringLiteral("PrecoNf"))->Decimals());
  try {
    oc.PRecalculaDadosCabecalho(codigos);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(entmat::FMsgErroImportacaoOc(e.mensagem()));
    return;
  }
  PAplicaValoresCabecalho(valores);

  entmat::TDadosConfirmacaoCab d;
  d.filial = TServicosJanelas::FFilialLogada();
  d.usuario = TServicosJanelas::FUsuarioLogado();
  d.sistema = SistemaAtual;
  const QDate dataMov = QDate::fromString(DataMovAtual, QStringLiteral("dd/MM/yyyy"));
  d.dataHora = QDateTime(dataMov.isValid() ? dataMov : QDate::currentDate(), QTime::currentTime());
  d.opcao = QStringLiteral("I");
  d.valores = FValoresGravacao();
  d.descontoAbateIcms = qobject_cast<QCheckBox*>(campo(QStringLiteral("chkDescontoAbateICMS")))->isChecked();
  d.naoDiminuirDescTotalNF = qobject_cast<QCheckBox*>(campo(QStringLiteral("NaoDiminuirDescTotalNF")))->isChecked();
  d.naoAproveitaIcmsSt = qobject_cast<QCheckBox*>(campo(QStringLiteral("ckbNaoAproveitaICMSST")))->isChecked();
  d.tipoDoctoNota = m_estado.TipoDoctoNota;
  d.parcelas = m_estado.Parcelas;
  d.complemento = m_estado.ComplementoNF;
  entmat::TResultadoImportacaoOc r;
  try {
    r = oc.FGravaImportacao(d);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }

  // The new entry, open for alteration.
  m_estado.NumOrdAtual = r.cabecalho.numOrd;
  m_estado.NumOrdNota = r.cabecalho.numOrd;
  m_estado.NotaComItens = r.itens > 0;
  m_estado.ParcelasCarregadas = m_estado.Parcelas;
  m_estado.PrazoCarregado = edit(QStringLiteral("CodPrazo"))->text();
  m_estado.TotalCarregado = numero(QStringLiteral("TotalNf"))->Value();
  m_estado.CentroCustoCarregado = edit(QStringLiteral("CodCentroCusto"))->text();
  PCamposNaoEnabled(QStringLiteral("1"));
  PImprimeDiferencas();
  m_estado.Opcao = QStringLiteral("A");
  m_estado.NotaCarregada = true;
  m_estado.ImportouOcCompleta = true;
  PExecutaOpcao();
}
