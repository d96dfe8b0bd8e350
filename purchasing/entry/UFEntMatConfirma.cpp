// "&Ok" of the entry header: every check in its order, the instalments
// dialog when the entry needs instalments, the questions, and then the save
// (TConfirmaCabEntMat) in one transaction; afterwards the user goes on to the
// entry's items.
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include "purchasing/entry/UFRateioDesp.h"
#include "purchasing/entry/UPagarEntMat.h"
#include "purchasing/entry/UValidaDadosCTe.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using entmat::TCamposCabecalhoEntMat;

// First check of BtOkClick. It adds five header amounts and accepts the entry as soon as the sum
// is above zero, so a zero TotalNf passes when, say, TotalIPI is 12.50.
bool TFEntMat::FValidaNotaZerada()
{
  if (m_estado.Opcao == u"C") return true;
  // A name for which numero() gives no control is skipped and adds nothing to the sum.
  double soma = 0;
  for (const char* c : {"TotalNf", "TotalIPI", "BaseIcmNota", "TotalIcm", "IcmSubstit"})
    if (TNumEdit* n = numero(QString::fromLatin1(c))) soma += n->Value();
  if (soma > 0) return true;
  TMessageUtil::FInformacao(QString::fromUtf8(
    "Atenção! O valor da nota fiscal está zerado.\rCaso deseje que o valor da nota fiscal fique zerado, você terá "
    "que informar \ralgum valor para um dos seguintes campos: \rvalor total do IPI ou valor da base de ICMS ou valor "
    "total do ICMS \rou valor da substituição tributária."));
  PSetaFoco(campo(QStringLiteral("TotalNf")));
  return false;
}

// Replaces the instalments in memory with the stored ones of this branch, supplier and note
// number. The clearing has to come before the read, because it also empties Parcelas and would
// wipe what was just loaded.
void TFEntMat::AtualizaVencParc()
{
  // The work values go first: the instalments, their snapshot, the item
  // option and the complete-order mark.
  PCamposLimpa(QStringLiteral("0"));
  m_estado.Parcelas = entmat::FParcelasGravadas(m_consultas->conexao(), TServicosJanelas::FFilialLogada(),
                                         edit(QStringLiteral("CodFornec"))->text(),
                                         entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text()));
  // The snapshot starts equal to the working set. Later edits touch only Parcelas, and BtOkClick
  // hands both to the save, as parcelas and parcelasAnterior.
  m_estado.ParcelasCarregadas = m_estado.Parcelas;
}

// Compares the instalments in memory with the note total through the entmat function of the same
// name. BtOkClick calls it twice: after the term has been looked at, and again when instalments
// were typed during the confirmation itself.
bool TFEntMat::FValidaSomaParcelas()
{
  const double total = numero(QStringLiteral("TotalNf"))->Value();
  if (entmat::FValidaSomaParcelas(edit(QStringLiteral("CodPrazo"))->text(), total, m_estado.Parcelas)) return true;
  TMessageUtil::FInformacao(entmat::FMsgSomaParcelas());
  PSetaFoco(campo(QStringLiteral("CodPrazo")));
  return false;
}

// Serves the button and also step 11 of BtOkClick. It returns nothing, so a caller learns the
// outcome by looking at m_estado.Parcelas afterwards.
void TFEntMat::BtParcelasClick()
{
  // A payment term and loose instalments exclude each other: here the term blocks the dialog, and
  // in BtOkClick it empties the instalments.
  if (!edit(QStringLiteral("CodPrazo"))->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Código do prazo informado! \rVocê não pode informar parcelas avulsas!"));
    PSetaFoco(campo(QStringLiteral("CodPrazo")));
    return;
  }
  // The first due date stands for the whole set. Without it the stored instalments are loaded;
  // with it the ones in memory are kept, since a reload would overwrite edits not yet saved.
  if (!entmat::FVencimentoInformado(m_estado.Parcelas.Venc[0])) AtualizaVencParc();
  // The dialog works on a copy. Its callback may clear m_estado.Parcelas while it is open, and the
  // edits come back only when FAbreParcelas returns true.
  entmat::TParcelasEntMat editadas = m_estado.Parcelas;
  if (FAbreParcelas(editadas)) m_estado.Parcelas = editadas;
  PSetaFoco(campo(QStringLiteral("Serie")));
}

bool TFEntMat::FAbreParcelas(entmat::TParcelasEntMat& parcelas)
{
  // Text that does not fit dd/MM/yyyy, an empty field included, gives an invalid QDate, which is
  // passed on to the dialog as it is.
  const QDate emissao = QDate::fromString(edit(QStringLiteral("Dt_Emissao"))->text(), QStringLiteral("dd/MM/yyyy"));
  return FInformaParcelasEntMat(this, 0, parcelas, emissao, [this] { PCamposLimpa(QStringLiteral("0")); },
                                m_consultas->conexao());
}

// The shares come back through rateio, which the dialog fills by reference; BtOkClick then moves
// them into the data to be saved.
bool TFEntMat::FAbreRateio(const entmat::TEntradaRateio& entrada, std::vector<entmat::TRateioEntMat>& rateio)
{
  // The dialog is left only once the shares add up to the total.
  PInformaRateioEntMat(this, entrada, rateio, m_consultas->conexao());
  return true;
}

// Takes a snapshot of the header as text, keyed by control name. Controls that are not number
// fields, line edits or combo boxes are left out, which is why BtOkClick reads the check boxes
// separately.
entmat::TValoresCabEntMat TFEntMat::FValoresGravacao() const
{
  entmat::TValoresCabEntMat v;
  for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it) {
    entmat::TCampoCab c;
    // Numbers are taken from Value(), not from the displayed text, and written with a point and
    // six decimals whatever the locale: 1234.5 becomes "1234.500000".
    if (auto* n = qobject_cast<TNumEdit*>(it.value())) c.texto = QString::number(n->Value(), 'f', 6);
    else if (auto* e = qobject_cast<QLineEdit*>(it.value())) c.texto = e->text();
    else if (auto* l = qobject_cast<QComboBox*>(it.value())) c.texto = l->currentText();
    else continue;
    v.define(it.key(), c);
  }
  return v;
}

// Works in three stages: checks that return at the first refusal, questions whose answers are
// collected in d, then Gravar and the move to the items. The option becomes "C" only after Gravar
// has returned without an exception, so a refused save can be confirmed again.
void TFEntMat::BtOkClick()
{
  // A successful save leaves the option at "C", so pressing the button again does nothing until an
  // inclusion or alteration is started.
  if (m_estado.Opcao != u"I" && m_estado.Opcao != u"A") return;
  TConexaoBanco* db = m_consultas->conexao();
  const QString filial = TServicosJanelas::FFilialLogada();

  // 1-2. The checks of the header in their order; the first refusal ends it.
  if (!FValidaNotaZerada()) return;
  if (!FValidaCabecalho()) return;
  // Trimmed, so a term made only of spaces counts as none. The same value decides step 11 and
  // becomes PrazoCarregado after the save.
  const QString codPrazo = edit(QStringLiteral("CodPrazo"))->text().trimmed();
  // A valid term empties the loose instalments.
  if (!codPrazo.isEmpty()) m_estado.Parcelas = {};
  if (!FValidaSomaParcelas()) return;
  // 3. The PIS and COFINS CST and rate of the header.
  if (!FValidaCstAliquota(QStringLiteral("PIS"), edit(QStringLiteral("CstPisCab"))->text(),
                          numero(QStringLiteral("AliqPisCab"))->Value())) {
    PSetaFoco(campo(QStringLiteral("CstPisCab")));
    return;
  }
  if (!FValidaCstAliquota(QStringLiteral("COFINS"), edit(QStringLiteral("CstCofinsCab"))->text(),
                          numero(QStringLiteral("AliqCofinsCab"))->Value())) {
    PSetaFoco(campo(QStringLiteral("CstCofinsCab")));
    return;
  }
  // 4. CIF unless told otherwise.
  if (QLineEdit* cif = edit(QStringLiteral("CifFob")); cif && cif->text().trimmed().isEmpty())
    cif->setText(QStringLiteral("C"));
  // 5. The utility-bill complement.
  const entmat::TChaveCabEntMat chave{filial, edit(QStringLiteral("CodFornec"))->text(),
                                      entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text())};
  // What is gathered here stays in m_estado.ComplementoNF and reaches the save later as
  // d.complemento.
  if (!entmat::FComplementaDadosNF(this, edit(QStringLiteral("ModeloNF"))->text(), chave, m_estado.ComplementoNF))
    return;
  // 6. The purchase order.
  const bool importadaAntes = m_estado.ImportouOcCompleta;
  // NumeroOcExit2 can itself run the complete import, hence the flag's copy taken just before.
  // False before and true after ends the method; true already before lets the confirmation go on.
  if (!campo(QStringLiteral("NumeroOc"))->isHidden() && !NumeroOcExit2()) return;
  // A complete import run now saved the header and its items already.
  if (!importadaAntes && m_estado.ImportouOcCompleta) return;
  // 7. The freight bill's CFOP and number.
  if (campo(QStringLiteral("NOPConh"))->isEnabled() &&
      !FExecutaCheckCabecalho([](TCamposCabecalhoEntMat& c) { return c.NOPConhExit2(); }, true))
    return;
  if (campo(QStringLiteral("NumeroConhec"))->isEnabled() &&
      !FExecutaCheckCabecalho([](TCamposCabecalhoEntMat& c) { return c.NumeroConhecExit2(); }, true))
    return;
  // 8. The operation.
  if (edit(QStringLiteral("CodOper"))->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as "
                                            "permissões do usuário."));
    // The page is brought forward before the focus is set, as the field could not show the focus
    // on a hidden page.
    m_paginas->setCurrentWidget(m_cabecalho);
    PSetaFoco(campo(QStringLiteral("CodOper")));
    return;
  }
  // 9. The CT-e fields of a model "57" entry.
  if (!FValidaDadosCTe()) return;

  entmat::TDadosConfirmacaoCab d;
  d.filial = filial;
  d.usuario = TServicosJanelas::FUsuarioLogado();
  d.sistema = SistemaAtual;
  const QDate dataMov = QDate::fromString(DataMovAtual, QStringLiteral("dd/MM/yyyy"));
  // The day is the system's movement date and the time is the clock's; a movement date that cannot
  // be read gives way to today's.
  d.dataHora = QDateTime(dataMov.isValid() ? dataMov : QDate::currentDate(), QTime::currentTime());
  d.opcao = m_estado.Opcao;
  // Read only now, so that the "C" filled in at step 4 and changes made by the field checks are
  // included.
  d.valores = FValoresGravacao();
  // A borrowed pointer: m_precoCusto keeps the ownership and must outlive the save.
  d.precoCusto = m_precoCusto.get();
  // This object only answers what has to be asked. The answers are not in d yet, so the save
  // further down builds another one from the completed d.
  entmat::TConfirmaCabEntMat confirma(db, d);
  QString geraPagar, geraLivros;
  try {
    TConsulta q(db);
    q.setSQL(QStringLiteral("Select GeraPagar, GeraLivros From CdOperc Where CodOper = :P"));
    q.ParamByName(QStringLiteral("P")).setAsString(edit(QStringLiteral("CodOper"))->text());
    q.Open();
    // When the operation is not found both texts stay empty, and neither step 10 nor step 11
    // applies.
    if (!q.IsEmpty()) {
      geraPagar = q.Fields(0).AsString().trimmed();
      geraLivros = q.Fields(1).AsString().trimmed();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // 10. Fiscal books with a freight bill need the carrier.
  if ((geraLivros == u"0" || geraLivros == u"1") && numero(QStringLiteral("FreteConhec"))->Value() > 0 &&
      edit(QStringLiteral("CodTranspt"))->text().trimmed().isEmpty()) {
    // For example, GeraLivros "1" with a freight of 150.00 and a blank carrier stops here, while a
    // freight of zero passes.
    TMessageUtil::FAlerta(QString::fromUtf8("Operações que geram livros fisais e que tenham frete de conhecimento a\r"
                                            "transportadora é obrigatória, e seus dados devem estar cadastrados "
                                            "corretamente!"));
    PSetaFoco(campo(QStringLiteral("CodTranspt")));
    return;
  }
  // 11. An entry generating payables without a term needs its instalments.
  if (codPrazo.isEmpty() && !entmat::FVencimentoInformado(m_estado.Parcelas.Venc[0]) && geraPagar == u"S") {
    BtParcelasClick();
    // The dialog may have been cancelled, so the first due date is tested again.
    if (!entmat::FVencimentoInformado(m_estado.Parcelas.Venc[0])) {
      PSetaFoco(campo(QStringLiteral("CodPrazo")));
      return;
    }
    // These instalments were typed after the earlier sum check and have not been through it.
    if (!FValidaSomaParcelas()) return;
  }

  // The questions and the split, all answered before anything is written.
  try {
    if (confirma.FPedeRateio(m_estado.ImportouOcCompleta)) {
      entmat::TEntradaRateio entrada;
      entrada.CodEmpresa = filial;
      entrada.CodFornec = chave.fornecedor;
      entrada.NumeroNF = chave.numero;
      entrada.OpcaoRateio = m_estado.Opcao == u"A" ? QStringLiteral("A") : QString();
      entrada.TotalNfParcelas = FArredonda(numero(QStringLiteral("TotalNf"))->Value(), 2);
      entrada.ContaCaixaNota = edit(QStringLiteral("ContaCxa"))->text();
      entrada.EmissaoNota = QDate::fromString(edit(QStringLiteral("Dt_Emissao"))->text(), QStringLiteral("dd/MM/yyyy"));
      entrada.EntradaNota = QDate::fromString(edit(QStringLiteral("Dt_Entrada"))->text(), QStringLiteral("dd/MM/yyyy"));
      std::vector<entmat::TRateioEntMat> rateio;
      if (!FAbreRateio(entrada, rateio)) return;
      d.rateio = std::move(rateio);
    }
    if (confirma.FPerguntaCaixa())
      d.gerarCaixa = TMessageUtil::FConfirmacao(QString::fromUtf8("Deseja gerar movimentação de caixa para esta entrada?"));
    // An empty name means there is nothing to ask; otherwise the name is shown in the question.
    const QString transportador = confirma.FPerguntaFrete();
    if (!transportador.isEmpty())
      d.gerarFrete = TMessageUtil::FConfirmacao(
        QString::fromUtf8("Você deseja gerar contas a pagar com o valor do frete para o fornecedor\r") +
        transportador.trimmed() + QStringLiteral("."));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }

  d.descontoAbateIcms = qobject_cast<QCheckBox*>(campo(QStringLiteral("chkDescontoAbateICMS")))->isChecked();
  d.naoDiminuirDescTotalNF = qobject_cast<QCheckBox*>(campo(QStringLiteral("NaoDiminuirDescTotalNF")))->isChecked();
  d.naoAproveitaIcmsSt = qobject_cast<QCheckBox*>(campo(QStringLiteral("ckbNaoAproveitaICMSST")))->isChecked();
  // The position in the list is stored here, not the text; Qt gives -1 when nothing is selected.
  d.tomadorServicoCTe = qobject_cast<QComboBox*>(campo(QStringLiteral("cmbTomadorServico")))->currentIndex();
  d.tipoDoCTe = m_estado.TipoDoCTe;
  d.reducaoBaseIcms = m_estado.ReducaoBaseIcms;
  d.valorCreditoIcms = m_estado.ValorCreditoIcms;
  if (FHabilitaBasePisCofinsCab()) {
    // Base times rate over 100, to two decimals: a base of 1000.00 at 1.65 gives 16.50. When the
    // header base is not in use, the totals kept by ValidaPisCofins are taken instead.
    d.vlrPis = FArredondaDecimais(numero(QStringLiteral("BasePisCab"))->Value() *
                                    numero(QStringLiteral("AliqPisCab"))->Value() / 100, 2);
    d.vlrCofins = FArredondaDecimais(numero(QStringLiteral("BaseCofinsCab"))->Value() *
                                       numero(QStringLiteral("AliqCofinsCab"))->Value() / 100, 2);
  } else {
    d.vlrPis = ValidaPisCofins().FTotalPis();
    d.vlrCofins = ValidaPisCofins().FTotalCofins();
  }
  d.tipoDoctoNota = m_estado.TipoDoctoNota;
  // The values as loaded travel beside the current ones held in d.valores.
  d.prazoCarregado = m_estado.PrazoCarregado;
  d.centroCustoCarregado = m_estado.CentroCustoCarregado;
  d.totalCarregado = m_estado.TotalCarregado;
  d.parcelas = m_estado.Parcelas;
  d.parcelasAnterior = m_estado.ParcelasCarregadas;
  d.complemento = m_estado.ComplementoNF;
  // Once the items' PIS/COFINS are written the header is closed for editing,
  // whether the rest of the save then succeeds or not.
  bool cabecalhoFechado = false;
  // Called back during Gravar with the connection it passes. The flag is set only after the
  // recalculation returns, so an exception inside it leaves the header open. It is captured by
  // reference and must stay alive until Gravar ends.
  d.recalculaPisCofinsItens = [this, &cabecalhoFechado](TConexaoBanco* cn) {
    PRecalculaPisCofinsItens(cn);
    cabecalhoFechado = true;
  };
  const auto fechaCabecalho = [this] {
    PCamposNaoEnabled(QStringLiteral("1"));
    habilita({"ChavedeAcesso", "LbChaveAcesso"}, false);
    PImprimeDiferencas();
  };
  d.chavesNFeVinculadas = m_estado.ChavesNFeVinculadas;

  entmat::TResultadoConfirmacaoCab r;
  try {
    r = entmat::TConfirmaCabEntMat(db, d).Gravar();
  } catch (const entmat::ECustoGravacaoCab& e) {
    if (cabecalhoFechado) fechaCabecalho();
    TMessageUtil::FInformacao(e.mensagem());
    return;
  } catch (const entmat::ERecusaGravacaoCab& e) {
    if (cabecalhoFechado) fechaCabecalho();
    TMessageUtil::FAlerta(e.mensagem());
    return;
  } catch (const EErro& e) {
    if (cabecalhoFechado) fechaCabecalho();
    TMessageUtil::FInformacao(QString::fromUtf8("Ocorreu o seguinte erro durante a gravação!\rMotivo:") + e.mensagem());
    return;
  }

  // Only a warning: the entry is already saved and the method goes on.
  if (!r.avisoCaixa.isEmpty()) TMessageUtil::FAlerta(r.avisoCaixa);
  // After the save: the entry as it now stands, and on to its items.
  m_estado.NumOrdAtual = r.numOrd;
  m_estado.NumOrdNota = r.numOrd;
  m_estado.NotaComItens = r.notaComItens;
  // What was just saved becomes the loaded state, so the next alteration is compared with it and
  // not with the values from before.
  m_estado.ParcelasCarregadas = m_estado.Parcelas;
  m_estado.PrazoCarregado = codPrazo;
  m_estado.TotalCarregado = numero(QStringLiteral("TotalNf"))->Value();
  m_estado.CentroCustoCarregado = edit(QStringLiteral("CodCentroCusto"))->text();
  fechaCabecalho();
  const bool cabecalhoAtivo = m_paginas->currentWidget() == m_cabecalho;
  m_estado.Opcao = QStringLiteral("C");
  m_estado.NotaCarregada = true;
  // Confirmed from a page other than the header, the entry goes straight to its finalisation
  // instead of opening the items.
  if (!cabecalhoAtivo) {
    setStatus(QString());
    m_estado.OpcaoItens = QStringLiteral("CItens");
    BtFinalizaNfClick();
    return;
  }
  // BtOk and BtCancelar are disabled here and shown again just below, so they end up visible but
  // greyed out; the enabling list that follows leaves them out.
  habilita({"BtOk", "BtCancelar", "BtAnterior", "BtProximo"}, false);
  mostra({"BtAnterior", "BtProximo"}, false);
  mostra({"BtSair", "BtLista", "BtOk", "BtCancelar", "BtInc", "BtAlt", "BtCons", "BtPesq", "BtExc"}, true);
  habilita({"BtLista", "BtInc", "BtAlt", "BtCons", "BtPesq", "BtExc"}, true);
  habilita({"BtConfigurar"}, FUsuarioConfigura());
  // The header is saved: its items may be entered and the entry finalised.
  habilita({"BtFinalizaNf", "BtSairItens"}, true);
  m_estado.ChaveInformada = false;
  m_paginas->setCurrentWidget(m_itens);
  // An entry that already has items opens in consultation; one without goes directly to the
  // inclusion of its first item.
  if (r.notaComItens) {
    m_estado.OpcaoItens = QStringLiteral("CItens");
    PVoltaConsItens();
  } else {
    BtIncItensClick();
  }
}
