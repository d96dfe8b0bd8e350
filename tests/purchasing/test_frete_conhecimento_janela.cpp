// The freight-bill fields of a new entry's header driven by the user: the
// value opens or closes the group (the focus goes to its type only when the
// value is left with Enter), the type decides the due date, and the number
// takes digits from the keys while a pasted letter is refused when it is left.
#include "UJanelaEntradaTeste.h"
#include "purchasing/entry/UFEntMat.h"
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

class FreteConhecimentoJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    executar("insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')");
    abreEntrada();
  }
  QLineEdit* campo(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  QWidget* controle(const char* n) const
  {
    QWidget* w = e()->findChild<QWidget*>(QString::fromLatin1(n));
    EXPECT_TRUE(w) << n;
    return w;
  }
};

// One user step: the field clicked into, its text replaced (typed, or pasted
// with Ctrl+V) and left with the key; then what the window shows.
struct TPasso {
  const char* nome;
  const char* campo;
  const char* texto;
  bool cola = false;
  int saida = Qt::Key_Return;
  const char* mensagem = "";           // the box shown ("" none)
  const char* foco = nullptr;          // the focused field afterwards (nullptr: not checked)
  const char* naoFoco = nullptr;       // a field that must not have the focus
  std::vector<const char*> habilitados;
  std::vector<const char*> desabilitados;
  std::vector<std::pair<const char*, const char*>> textos;
};

const std::vector<const char*> kGrupo = {"CifFob",        "MostraTipoFrete", "IcmConhec",       "BaseIcmConhec",
                                         "EmissaoConhec", "AliqIcmConhec",   "NOPConh",         "NumeroConhec",
                                         "DifAliqFrete",  "BaseIcmConhecInt"};

TEST_F(FreteConhecimentoJanela, EstadosPeloUsuario)
{
  // The header's texts.
  EXPECT_EQ(qobject_cast<QAbstractButton*>(controle("chkDescontoAbateICMS"))->text(), "Desconto abate no ICMS");
  EXPECT_EQ(controle("BtAlterarChaveAcesso")->toolTip(), "Alterar chave de acesso");
  EXPECT_EQ(controle("BtOKChaveAcesso")->toolTip(), "Confirma a chave de acesso da Nf");
  teste::clica(e()->botao("BtInc"));
  processa();
  for (const auto& [n, t] : {std::pair{"CodFornec", "000012"}, {"NumeroNf", "000000555"}, {"Dt_Emissao", "01122026"}}) {
    campo(n)->setFocus(Qt::MouseFocusReason);
    processa();
    QTest::keyClicks(campo(n), QString::fromLatin1(t));
  }
  novasMensagens();

  std::vector<const char*> grupoMaisTransp = kGrupo;
  for (const char* n : {"CodTranspt", "MostraTransportadora", "BtIncluiTransp"}) grupoMaisTransp.push_back(n);
  const TPasso passos[] = {
    {"espécie com Enter leva à conta", "Especie", "NF", false, Qt::Key_Return, "", "ContaCxa", nullptr, {}, {}, {}},
    {"valor com Enter abre o grupo no tipo", "FreteConhec", "80", false, Qt::Key_Return, "", "CifFob", nullptr,
     grupoMaisTransp, {"VencFreteConh"}, {}},
    {"FOB abre o vencimento", "CifFob", "F", false, Qt::Key_Tab, "", nullptr, nullptr, {"VencFreteConh"}, {}, {}},
    {"FOB sem vencimento", "VencFreteConh", "", false, Qt::Key_Return,
     "Vencimento do frete de conhecimento não pode ficar em branco.", "VencFreteConh", nullptr, {}, {}, {}},
    {"vencimento ilegível", "VencFreteConh", "99992026", false, Qt::Key_Return,
     "Data de Vencimento do Frete Inválida. inválida.  ", "VencFreteConh", nullptr, {}, {}, {{"VencFreteConh", ""}}},
    {"CIF fecha e esvazia o vencimento", "CifFob", "C", false, Qt::Key_Tab, "", nullptr, nullptr, {},
     {"VencFreteConh"}, {{"VencFreteConh", ""}}},
    {"número digitado só aceita dígitos", "NumeroConhec", "1A2", false, Qt::Key_Return, "", nullptr, nullptr, {}, {},
     {{"NumeroConhec", "000000012"}}},
    {"emissão em branco toma a da nota", "EmissaoConhec", "", false, Qt::Key_Return, "", nullptr, nullptr, {}, {},
     {{"EmissaoConhec", "01122026"}}},
    {"emissão ilegível avisa e esvazia", "EmissaoConhec", "31022026", false, Qt::Key_Return,
     "Data de emissão do conhecimento inválida.", "EmissaoConhec", nullptr, {}, {}, {{"EmissaoConhec", ""}}},
    {"número colado com letra", "NumeroConhec", "12A", true, Qt::Key_Return,
     "O número de conhecimento de transporte informado é inválido.", "NumeroConhec", nullptr, {}, {},
     {{"NumeroConhec", ""}}},
    {"valor zero fecha e esvazia o grupo, a transportadora fica", "FreteConhec", "0", false, Qt::Key_Tab, "", nullptr,
     nullptr, {"CodTranspt", "MostraTransportadora"}, kGrupo,
     {{"CifFob", ""}, {"NumeroConhec", ""}, {"NOPConh", ""}}},
    {"valor com Tab abre o grupo sem levar ao tipo", "FreteConhec", "50", false, Qt::Key_Tab, "", nullptr, "CifFob",
     kGrupo, {}, {}},
  };
  for (const TPasso& p : passos) {
    SCOPED_TRACE(p.nome);
    QLineEdit* c = campo(p.campo);
    ASSERT_TRUE(c->isEnabled() && c->isVisible());
    c->setFocus(Qt::MouseFocusReason);
    processa();
    QTest::keyClick(c, Qt::Key_End);
    while (!c->text().isEmpty() && c->cursorPosition() > 0) QTest::keyClick(c, Qt::Key_Backspace);
    if (p.cola) {
      QGuiApplication::clipboard()->setText(QString::fromLatin1(p.texto));
      QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(c, QString::fromLatin1(p.texto));
    }
    tecla(p.saida);
    processa();
    const QStringList m = novasMensagens();
    if (*p.mensagem)
      EXPECT_EQ(m, QStringList{QString::fromUtf8(p.mensagem)});
    else
      EXPECT_TRUE(m.isEmpty()) << m.join(u'|').toStdString();
    if (p.foco) EXPECT_EQ(foco(), controle((p.foco)));
    if (p.naoFoco) EXPECT_NE(foco(), controle((p.naoFoco)));
    for (const char* n : p.habilitados) EXPECT_TRUE(controle((n))->isEnabled()) << n;
    for (const char* n : p.desabilitados) EXPECT_FALSE(controle((n))->isEnabled()) << n;
    // A blank date edit reads as its mask.
    for (const auto& [n, t] : p.textos)
      EXPECT_EQ(campo(n)->text().remove(u'/').trimmed(), QString::fromLatin1(t)) << n;
    // The focused field left with Tab, so that the next click leaves no
    // field with the Enter key last pressed.
    if (p.saida == Qt::Key_Return) {
      tecla(Qt::Key_Tab);
      processa();
      novasMensagens();
    }
  }
}

} // namespace
