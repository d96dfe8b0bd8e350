/*
 * Builds the register window of the ESTADOS table on top of TFrmCadastro. configuracao() supplies
 * the settings that the base constructor takes, then this constructor creates the edits and ties
 * each one to its column. The key goes in through setCampoChave, the rate and the flags through
 * adicionaCampo, and PInicializa closes the sequence. The rate check and the reason against a
 * deletion come from TEstadoBO, so the window only shows their messages.
 */
#include "registers/lugares/UCadEst.h"
#include "core/controles/UNumEdit.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/lugares/UEdicaoMaiuscula.h"
#include "registers/lugares/UEstadoBO.h"
#include "registers/master/UTabelaCadastro.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// A tax flag: stored 1 when ticked, 0 when not; shown ticked above 0.
TCampoCadastro cde_indicador(const QString& coluna, QCheckBox* caixa)
{
  // The lambdas keep the raw checkbox pointer, so they may run only while the box exists. A
  // QVariant that is null or not a number converts to 0 and leaves the box unticked.
  return {coluna, caixa, true, true, {}, [caixa] { return QVariant(caixa->isChecked() ? 1 : 0); },
          [caixa](const QVariant& v) { caixa->setChecked(v.toDouble() > 0); }};
}

} // namespace

// Static because its result is an argument of the base constructor, which runs before this
// object's own members exist.
TConfigCadastro TCadEst::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadEst");
  c.legenda = QStringLiteral("Cadastro de Estados");
  c.tabela = QStringLiteral("ESTADOS");
  c.camposChave = {QStringLiteral("ESTADO")};
  c.larguraChave = 2;
  c.chaveNumerica = false;
  c.tabelaIntegracao = TEstadoBO::kTabelaIntegracao;
  c.chaveVideo = QStringLiteral("ESTADOS");
  c.msgTabelaVazia = msgestado::kTabelaVazia;
  c.msgChaveBranco = msgestado::kEstadoBranco;
  c.msgChaveNaoCadastrada = msgestado::kNaoCadastrado;
  c.msgChaveJaCadastrada = msgestado::kJaCadastrado;
  c.msgConfirmaExclusao = msgestado::kConfirmaExclusao;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("GridEstados");
  c.gradeHabilitaOk = false;  // only Voltar leaves the open grid
  c.colunasGrade = {{QStringLiteral("ESTADO"), QStringLiteral("Estado"), 40},
                    {QStringLiteral("ALIQICM"), QStringLiteral("Alíquota ICMS"), 90}};
  c.nomeMotorLista = QStringLiteral("PFCadEst");
  c.tituloLista = QStringLiteral("Relatorio Estados");
  c.cabecalhoLista = QStringLiteral("Estado,000;Aliquota de ICMS,050");
  c.larguraLista = 77;
  // The 50 of ALIQICM matches the 050 in cabecalhoLista; change both together so the rate stays
  // under its title.
  c.linhaLista = {{QStringLiteral("ESTADO"), 2}, {QStringLiteral("ALIQICM"), 50}};
  return c;
}

TCadEst::TCadEst(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  auto* form = new QFormLayout(painelCampos());
  m_estado = new QLineEdit(painelCampos());
  m_estado->setObjectName(QStringLiteral("Estado"));
  m_estado->setMaxLength(2);
  // Acts on typing only: textEdited is not emitted by setText, so a key loaded by code is shown as
  // it is stored.
  PEdicaoMaiuscula(m_estado);
  form->addRow(QStringLiteral("Estado"), m_estado);
  m_aliquota = new TNumEdit(painelCampos());
  m_aliquota->setObjectName(QStringLiteral("AliqIcm"));
  m_aliquota->setDecimals(2);
  m_aliquota->setMaxLength(5);
  form->addRow(QStringLiteral("Aliq. ICMS"), m_aliquota);
  auto* convenio = new QCheckBox(QStringLiteral("Regulamentado no Convênio ICMS 52/91"), painelCampos());
  convenio->setObjectName(QStringLiteral("chkConvenio5291"));
  auto* baseSt = new QCheckBox(QStringLiteral("Desconto incide sobre cálculo do ICMS ST"), painelCampos());
  baseSt->setObjectName(QStringLiteral("chkDescAbateICMSST"));
  auto* abate = new QCheckBox(QStringLiteral("Desconto incide sobre cálculo do ICMS"), painelCampos());
  abate->setObjectName(QStringLiteral("chkDescAbateICMS"));
  form->addRow(convenio);
  form->addRow(baseSt);
  form->addRow(abate);

  setCampoChave(m_estado);
  adicionaCampo({QStringLiteral("ALIQICM"), m_aliquota, true, true, [this] { return validaAliquota(); }, {}, {}});
  adicionaCampo(cde_indicador(QStringLiteral("USACONVENIOICMS5291"), convenio));
  adicionaCampo(cde_indicador(QStringLiteral("DESCBASEICMSST"), baseSt));
  adicionaCampo(cde_indicador(QStringLiteral("DESCABATEICMS"), abate));
  // Must stay last, when the key and the four columns are already registered.
  PInicializa();
}

TCadEst::~TCadEst() = default;

bool TCadEst::validaAliquota()
{
  // A disabled rate passes unchecked, since the user could not correct it there.
  if (!m_aliquota->isEnabled()) return true;
  const QString erro = TEstadoBO::FValidaAliquota(m_aliquota->Value());
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  m_aliquota->clear();
  TMessageUtil::PFoco(m_aliquota);
  return false;
}

QString TCadEst::FMotivoEmUso()
{
  // The key comes from the table's current row, not from the edit, so the check concerns the
  // stored state.
  return TEstadoBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(QStringLiteral("ESTADO")));
}
