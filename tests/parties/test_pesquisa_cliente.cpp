// The customer search dialog driven as a user drives it, with key and mouse
// events on a real database: what each search kind finds, deactivated
// customers only when asked for, the choice handed back, the kind locked for
// users who may search only by CNPJ/CPF and the kind kept for the next opening.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/pesquisas/UPesqCliente.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// Plays a user at the customer search dialog and checks what it shows and hands back. abre puts an
// executor in place of the modal loop, lets TFPesqCliente::FPesquisa open the dialog and runs the
// test's script on it through TJanelaPesqCliTeste. Keys go to whichever widget has the focus, so a
// misplaced focus shows up as a failed check. The choice comes back in VCodClientePesq and
// VNomeClientePesq, while kind and size pass from one opening to the next through the INI file;
// the fixture clears all of these after each test.
void pesqCliTecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, Qt::Key(tecla), mod);
}

// Types into the focused widget, so the caller must set the focus first. With no focus the ASSERT
// ends only this helper; the test goes on, marked as failed.
void pesqCliDigita(const QString& texto)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClicks(foco, texto);
}

// The position is the number of the kind, 0 for name up to 3 for phone. tipo, the test cases and
// ProcurarClientePor in the INI file all count this way, so the order must not change.
const char* const kRadiosPesqCli[] = {"RbNome", "RbFantasia", "RbCnpjCpf", "RbTelefone"};

// Looks up the dialog's widgets by object name at each call; a renamed widget gives a null
// pointer. It does not own the dialog, which frees itself after closing, so it must not be kept
// beyond the script.
struct TJanelaPesqCliTeste {
  TFPesqCliente* d;
  QLineEdit* texto() const { return d->findChild<QLineEdit*>("Texto"); }
  QLabel* rotulo() const { return d->findChild<QLabel*>("LbTexto"); }
  QRadioButton* tipo(int i) const { return d->findChild<QRadioButton*>(kRadiosPesqCli[i]); }
  QGroupBox* grupoTipo() const { return d->findChild<QGroupBox*>("RgPesquisarPor"); }
  QCheckBox* desativados() const { return d->findChild<QCheckBox*>("CbDesativados"); }
  TGradeDados* grade() const { return d->findChild<TGradeDados*>("Grade"); }
  QPushButton* botao(const char* nome) const { return d->findChild<QPushButton*>(nome); }
  QStringList codigos() const
  {
    QStringList r;
    TDadosMemoria* m = grade()->dados();
    for (int l = 0; l < m->RecordCount(); ++l) r << m->valor(l, "CODCLIENTE").toString().trimmed();
    return r;
  }
  QStringList titulos() const
  {
    QStringList r;
    for (int c = 0; c < grade()->model()->columnCount(); ++c)
      r << grade()->model()->headerData(c, Qt::Horizontal).toString();
    return r;
  }
  // The kind by a click, the text by the keyboard over whatever was there,
  // Enter to "&Ok" and Enter again to search.
  void pesquisa(int indiceTipo, const QString& t)
  {
    // The kind comes before the text because changing it empties the field.
    QTest::mouseClick(tipo(indiceTipo), Qt::LeftButton);
    texto()->setFocus();
    // Removes what is already there, such as the A the dialog opens with, which would otherwise
    // become part of the search.
    pesqCliTecla(Qt::Key_A, Qt::ControlModifier);
    pesqCliTecla(Qt::Key_Backspace);
    pesqCliDigita(t);
    pesqCliTecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), botao("BtOk"));
    pesqCliTecla(Qt::Key_Return);
  }
};

// Each test starts with the same five customers, no INI file and a message script in place of real
// boxes. The tests rely on TearDown for clearing the globals, since the dialog reads and writes
// them.
class PesquisaCliente : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Points the program's own connections at the test database, so that the dialog finds the rows
    // inserted here.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // A file left by an earlier run would bring back its kind and size, while the tests expect a
    // first opening by name.
    QFile::remove(arquivoIni());
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'JOINVILLE', 'SC')");
    // Customer 2 is inactive and customer 3 has a null ATIVO, which must count as active. The
    // trade names of 1 and 4 start with ANA, that of 3 only ends with it.
    inserir({"00000001", "ANA LIMA", "ANA MODAS", "12345678000190", "(11)9999-1234", {}, {}, "S"});
    inserir({"00000002", "ALFREDO INATIVO", "ALFA", "11122233344", {}, "11", "98888-9999", "N"});
    inserir({"00000003", "ANTONIO SEM SITUACAO", "BETA ANA", "98765432000110", "3333-4444", "21", "97777-0000", {}});
    inserir({"00000004", "BRUNO COSTA", "ANA CAFE", "55566677788", "(47)3333-9999", {}, {}, "S"});
    inserir({"00000005", "D'AVILA & FILHOS", "CASA D'AVILA", "55566677000188", {}, {}, {}, "S"});
  }
  void TearDown() override
  {
    // The executor set by abre captures that method's local variables by reference, so it must not
    // stay installed after the test.
    TExecutorModal::PRestaura();
    UsuarioAtual.clear();
    QFile::remove(arquivoIni());
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
    TesteComBanco::TearDown();
  }

  static QString arquivoIni() { return FLocalizaArquivo(FPastaPrograma(), "Quorvane.ini"); }

  // The members are QVariant so that {} can stand for NULL, which is different from an empty text.
  struct TClienteTeste {
    QVariant codigo, nome, fantasia, cgccpf, fone, prefixo, celular, ativo;
  };
  void inserir(const TClienteTeste& c)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, CGCCPF, FONE, PREFIXCELULAR, CELULAR, ATIVO, "
             "CODCIDADE) VALUES (:CODCLIENTE, :NOME, :NOMEFANTASIA, :CGCCPF, :FONE, :PREFIXCELULAR, :CELULAR, "
             ":ATIVO, '00001')");
    q.ParamByName("CODCLIENTE").setValue(c.codigo);
    q.ParamByName("NOME").setValue(c.nome);
    q.ParamByName("NOMEFANTASIA").setValue(c.fantasia);
    q.ParamByName("CGCCPF").setValue(c.cgccpf);
    q.ParamByName("FONE").setValue(c.fone);
    q.ParamByName("PREFIXCELULAR").setValue(c.prefixo);
    q.ParamByName("CELULAR").setValue(c.celular);
    q.ParamByName("ATIVO").setValue(c.ativo);
    q.ExecSQL();
  }

  // Opens the dialog the way the callers do and drives it while it is shown.
  bool abre(const std::function<void(TJanelaPesqCliTeste&)>& roteiroJanela)
  {
    // Turns null when the dialog is deleted. It guards the close below and proves at the end that
    // the dialog is gone.
    QPointer<TFPesqCliente> criada;
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      TJanelaPesqCliTeste j{static_cast<TFPesqCliente*>(dlg)};
      criada = j.d;
      EXPECT_EQ(FPesqCliente, j.d);
      j.d->show();
      j.d->activateWindow();
      // QApplication::focusWidget is null while no window of the program is active, so the key
      // helpers depend on this wait.
      EXPECT_TRUE(QTest::qWaitForWindowActive(j.d));
      roteiroJanela(j);
      if (criada && j.d->isVisible()) j.d->close();
      // This code does not decide the outcome: after a choice FPesquisa returns true although the
      // executor answers Rejected.
      return QDialog::Rejected;
    });
    const bool escolheu = TFPesqCliente::FPesquisa();
    // A deferred deletion is only a posted event, and no event loop is running here to deliver it.
    // Sending it by hand deletes the dialog before the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(criada.isNull()) << "the dialog frees itself on closing";
    EXPECT_EQ(FPesqCliente, nullptr);
    return escolheu;
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(PesquisaCliente, AbreComAOkListaOsAtivosEOEnterNaGradeEscolhe)
{
  const bool escolheu = abre([&](TJanelaPesqCliTeste& j) {
    EXPECT_EQ(j.d->windowTitle(), "Pesquisa Cliente");
    EXPECT_EQ(j.texto()->text(), "A");
    EXPECT_TRUE(j.tipo(0)->isChecked());
    EXPECT_TRUE(j.grupoTipo()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    pesqCliTecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j.botao("BtOk")) << "Enter in the text goes to Ok";
    // The first Enter has only moved the focus; the search starts with the second one, pressed on
    // Ok.
    EXPECT_TRUE(j.codigos().isEmpty());
    pesqCliTecla(Qt::Key_Return);
    EXPECT_EQ(j.codigos(), QStringList({"00000001", "00000003"})) << "by name; no ATIVO counts as active";
    EXPECT_TRUE(j.texto()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    EXPECT_TRUE(j.d->isVisible());
    EXPECT_TRUE(j.titulos().contains("CIDADE")) << "without configuration every result column is shown";
    EXPECT_EQ(j.grade()->dados()->valor(0, "CIDADE").toString().trimmed(), "JOINVILLE");
    // The first row is the current one after a search, so one step down reaches customer 3.
    pesqCliTecla(Qt::Key_Down);
    pesqCliTecla(Qt::Key_Return);
  });
  EXPECT_TRUE(escolheu);
  EXPECT_EQ(VCodClientePesq, "00000003");
  EXPECT_EQ(VNomeClientePesq, "ANTONIO SEM SITUACAO");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(PesquisaCliente, DuploCliqueEscolheMesmoSemLinhasESairNaoDevolveNada)
{
  EXPECT_TRUE(abre([&](TJanelaPesqCliTeste& j) {
    j.pesquisa(0, "BRU");
    ASSERT_EQ(j.codigos(), QStringList({"00000004"}));
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // grid itself.
    const QRect celula = j.grade()->visualRect(j.grade()->model()->index(0, 0));
    QTest::mouseClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(j.d->isVisible()) << "a single click does not choose";
    QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
  }));
  EXPECT_EQ(VCodClientePesq, "00000004");
  EXPECT_EQ(VNomeClientePesq, "BRUNO COSTA");

  EXPECT_FALSE(abre([&](TJanelaPesqCliTeste& j) {
    EXPECT_TRUE(VCodClientePesq.isEmpty()) << "a new opening starts without a choice";
    j.pesquisa(0, "ZZZ");
    EXPECT_TRUE(j.d->resultadoAberto());
    EXPECT_TRUE(j.codigos().isEmpty());
    // Over an empty result the double click still closes the dialog, but with no row there is no
    // code to hand back and FPesquisa returns false.
    QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(j.d->isVisible());
  }));
  EXPECT_TRUE(VCodClientePesq.isEmpty());
  EXPECT_TRUE(VNomeClientePesq.isEmpty());

  EXPECT_FALSE(abre([&](TJanelaPesqCliTeste& j) {
    j.pesquisa(0, "ANA");
    ASSERT_EQ(j.codigos().size(), 1);
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  }));
  EXPECT_TRUE(VCodClientePesq.isEmpty());
}

// One search and its expected result. codigos holds the codes in display order, joined with a bar;
// when it is empty, nothing may be found and mensagem must be the text of the box.
struct TCasoPesqCliTipo {
  const char* nome;
  int tipo;  // 0 name, 1 trade name, 2 CNPJ/CPF, 3 phone
  bool desativados;
  const char* texto;
  const char* codigos;
  const char* mensagem;  // the box of an empty result
};

class PesquisaClienteTipos : public PesquisaCliente, public ::testing::WithParamInterface<TCasoPesqCliTipo> {};

TEST_P(PesquisaClienteTipos, ListaOsQueCombinam)
{
  const TCasoPesqCliTipo& c = GetParam();
  abre([&](TJanelaPesqCliTeste& j) {
    if (c.desativados) QTest::mouseClick(j.desativados(), Qt::LeftButton);
    j.pesquisa(c.tipo, QString::fromUtf8(c.texto));
    EXPECT_EQ(j.codigos().join('|'), QString::fromUtf8(c.codigos));
    if (QString::fromUtf8(c.codigos).isEmpty()) {
      EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
      // After an empty result the focus returns to the text for another try; with rows it goes to
      // the grid, where Enter chooses.
      EXPECT_EQ(QApplication::focusWidget(), j.texto());
    } else {
      EXPECT_TRUE(roteiro->caixas().isEmpty()) << roteiro->ultimoTexto().toStdString();
      EXPECT_EQ(QApplication::focusWidget(), j.grade());
    }
    EXPECT_TRUE(j.texto()->text().isEmpty());
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
}

const char* const kSemIniciaisCli = "Não existem clientes cadastrados com essas iniciais.";
const char* const kSemCnpjCli = "Não há nenhum cliente com este CNPJ/CPF.";
const char* const kSemFoneCli = "Não há nenhum cliente com este telefone ou celular.";

// Names match from the start and regardless of case: "an" finds ANA and ANTONIO, but LIMA does not
// find ANA LIMA. A CNPJ must be equal, so 13 of its 14 digits find nothing. A phone matches
// anywhere, with or without punctuation: 9999 is inside (11)9999-1234 and (47)3333-9999, and
// 2197777 is prefix 21 followed by 97777. A trade-name search does not sort by trade name, which
// would put ANA CAFE, customer 4, before ANA MODAS.
INSTANTIATE_TEST_SUITE_P(
  Casos, PesquisaClienteTipos,
  ::testing::Values(TCasoPesqCliTipo{"NomeIniciado", 0, false, "an", "00000001|00000003", ""},
                    TCasoPesqCliTipo{"NomeNaoContido", 0, false, "LIMA", "", kSemIniciaisCli},
                    TCasoPesqCliTipo{"NomeDesativadoSoQuandoPedido", 0, true, "AL", "00000002", ""},
                    TCasoPesqCliTipo{"TextoVazioTodosAtivos", 0, false, "", "00000001|00000003|00000004|00000005", ""},
                    TCasoPesqCliTipo{"TextoVazioComDesativados", 0, true, "",
                                     "00000002|00000001|00000003|00000004|00000005", ""},
                    TCasoPesqCliTipo{"FantasiaIniciado", 1, false, "ANA", "00000001|00000004", ""},
                    TCasoPesqCliTipo{"CnpjDigitadoComMascara", 2, false, "12.345.678/0001-90", "00000001", ""},
                    TCasoPesqCliTipo{"CnpjSoIgualdade", 2, false, "1234567800019", "", kSemCnpjCli},
                    TCasoPesqCliTipo{"CpfDesativado", 2, false, "11122233344", "", kSemCnpjCli},
                    TCasoPesqCliTipo{"FoneSemMascara", 3, false, "9999", "00000001|00000004", ""},
                    TCasoPesqCliTipo{"FoneComoGravado", 3, false, "3333-4444", "00000003", ""},
                    TCasoPesqCliTipo{"CelularComPrefixo", 3, false, "2197777", "00000003", ""},
                    TCasoPesqCliTipo{"CelularDesativado", 3, false, "98888", "", kSemFoneCli},
                    TCasoPesqCliTipo{"CelularDesativadoPedido", 3, true, "98888", "00000002", ""},
                    TCasoPesqCliTipo{"NomeComApostrofo", 0, false, "D'AVILA", "00000005", ""},
                    TCasoPesqCliTipo{"FantasiaComApostrofo", 1, false, "casa d'", "00000005", ""},
                    TCasoPesqCliTipo{"ApostrofoSemResultado", 0, false, "X' OR '1'='1", "", kSemIniciaisCli}),
  [](const ::testing::TestParamInfo<TCasoPesqCliTipo>& i) { return std::string(i.param.nome); });

TEST_F(PesquisaCliente, TiposMudamORotuloEOCnpjAceitaSoDigitos)
{
  abre([&](TJanelaPesqCliTeste& j) {
    QTest::mouseClick(j.tipo(2), Qt::LeftButton);
    EXPECT_EQ(j.rotulo()->text(), "Digite o CNPJ ou CPF do cliente desejado");
    EXPECT_TRUE(j.texto()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    pesqCliDigita("ab1.2-3/x");
    // Only digits get through for this kind, so a number typed with its mask, 12.345.678/0001-90,
    // is searched as 12345678000190.
    EXPECT_EQ(j.texto()->text(), "123");
    pesqCliTecla(Qt::Key_Backspace);
    EXPECT_EQ(j.texto()->text(), "12");
    QTest::mouseClick(j.tipo(3), Qt::LeftButton);
    EXPECT_EQ(j.rotulo()->text(), "Digite o telefone ou celular do cliente desejado");
    EXPECT_TRUE(j.texto()->text().isEmpty());
    pesqCliDigita("(11)");
    EXPECT_EQ(j.texto()->text(), "(11)");
    QTest::mouseClick(j.tipo(1), Qt::LeftButton);
    EXPECT_EQ(j.rotulo()->text(), "Digite parte do nome a ser pesquisado");
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
}

TEST_F(PesquisaCliente, EscLimpaAntesDeFecharELimparVoltaAoTipoLembrado)
{
  EXPECT_FALSE(abre([&](TJanelaPesqCliTeste& j) {
    QTest::mouseClick(j.desativados(), Qt::LeftButton);
    j.pesquisa(1, "ALFA");
    ASSERT_EQ(j.codigos(), QStringList({"00000002"}));
    // Esc works in steps: the first press drops the open result and resets the form, a later one
    // clears typed text, and only with neither left does it close the window.
    pesqCliTecla(Qt::Key_Escape);
    EXPECT_FALSE(j.d->resultadoAberto());
    EXPECT_EQ(j.grade()->dados()->RecordCount(), 0);
    EXPECT_FALSE(j.desativados()->isChecked());
    EXPECT_TRUE(j.tipo(0)->isChecked()) << "back to the kind the window opened with";
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    EXPECT_TRUE(j.d->isVisible());
    pesqCliDigita("B");
    pesqCliTecla(Qt::Key_Escape);
    EXPECT_TRUE(j.texto()->text().isEmpty());
    EXPECT_TRUE(j.d->isVisible()) << "Esc with text only clears";
    pesqCliTecla(Qt::Key_Escape);
    EXPECT_FALSE(j.d->isVisible()) << "Esc with nothing typed closes";
  }));
  EXPECT_TRUE(VCodClientePesq.isEmpty());
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(PesquisaCliente, TipoEGeometriaLembradosNaProximaAbertura)
{
  abre([&](TJanelaPesqCliTeste& j) {
    j.pesquisa(3, "9999");
    EXPECT_EQ(j.codigos().size(), 2);
    j.d->resize(800, 400);
    j.d->move(40, 30);
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
  {
    // Read after the dialog has closed, when its settings must be on file. The default of -1 makes
    // a missing key fail the check.
    const TIniArquivo ini(arquivoIni());
    EXPECT_EQ(ini.ReadInteger("FPesqCliente", "ProcurarClientePor", -1), 3);
    EXPECT_EQ(ini.ReadInteger("FPesqCliente", "Width", -1), 800);
    EXPECT_EQ(ini.ReadInteger("FPesqCliente", "Height", -1), 400);
  }

  abre([&](TJanelaPesqCliTeste& j) {
    EXPECT_TRUE(j.tipo(3)->isChecked());
    EXPECT_EQ(j.d->size(), QSize(800, 400));
    EXPECT_TRUE(j.texto()->text().isEmpty()) << "the starting A is cleared for a phone search";
    EXPECT_EQ(j.rotulo()->text(), "Digite o telefone ou celular do cliente desejado");
    QTest::mouseClick(j.tipo(0), Qt::LeftButton);
    QTest::mouseClick(j.botao("BtLimpar"), Qt::LeftButton);
    EXPECT_TRUE(j.tipo(3)->isChecked()) << "Limpar restores the kind of the opening";
    pesqCliDigita("4444");
    pesqCliTecla(Qt::Key_Return);
    pesqCliTecla(Qt::Key_Return);
    EXPECT_EQ(j.codigos(), QStringList({"00000003"}));
    pesqCliTecla(Qt::Key_Return);
  });
  EXPECT_EQ(VCodClientePesq, "00000003");
}

TEST_F(PesquisaCliente, UsuarioSoPorCnpjTemOTipoTravadoEOTextoObrigatorio)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, PESQCLIENTECPFCNPJ) VALUES ('BETO', 'X', 1)");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, PESQCLIENTECPFCNPJ) VALUES ('CARLA', 'X', 0)");
  // The dialog takes its user from this global, so it must be set before abre.
  UsuarioAtual = "BETO";
  EXPECT_TRUE(abre([&](TJanelaPesqCliTeste& j) {
    EXPECT_TRUE(j.tipo(2)->isChecked());
    EXPECT_FALSE(j.grupoTipo()->isEnabled());
    EXPECT_TRUE(j.texto()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    // With the kind locked, an empty text is refused at the first Enter, before the focus can move
    // to Ok.
    pesqCliTecla(Qt::Key_Return);
    EXPECT_EQ(roteiro->ultimoTexto(), "Campo de pesquisa não pode ficar em branco!");
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    pesqCliDigita("55566677788");
    pesqCliTecla(Qt::Key_Return);
    pesqCliTecla(Qt::Key_Return);
    ASSERT_EQ(j.codigos(), QStringList({"00000004"}));
    pesqCliTecla(Qt::Key_Return);
  }));
  EXPECT_EQ(VCodClientePesq, "00000004");

  // The box from BETO's empty text stays in the list, so the check below compares counts instead
  // of expecting no boxes.
  const auto caixasAntes = roteiro->caixas().size();
  UsuarioAtual = "CARLA";
  abre([&](TJanelaPesqCliTeste& j) {
    EXPECT_TRUE(j.grupoTipo()->isEnabled());
    EXPECT_TRUE(j.tipo(2)->isChecked()) << "kept from the last closing";
    pesqCliTecla(Qt::Key_Return);
    EXPECT_EQ(roteiro->caixas().size(), caixasAntes) << "an empty text is refused only when locked";
    EXPECT_EQ(QApplication::focusWidget(), j.botao("BtOk"));
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
}

TEST_F(PesquisaCliente, ColunasConfiguradasComCidadeEOCodigo)
{
  // The field list closes each name with #, which gives three columns; CODCLIENTE is not among
  // them.
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES ('COMBOCLIENTE', 'NOME#CIDADE#FONE#')");
  EXPECT_TRUE(abre([&](TJanelaPesqCliTeste& j) {
    EXPECT_EQ(j.titulos(), QStringList({"NOME", "CIDADE", "FONE"}));
    j.pesquisa(0, "BRUNO");
    // The code has no column on screen, yet the data must still hold it: codigos reads it here and
    // the choice returns it below.
    ASSERT_EQ(j.codigos(), QStringList({"00000004"}));
    EXPECT_EQ(j.grade()->dados()->valor(0, "CIDADE").toString().trimmed(), "JOINVILLE");
    pesqCliTecla(Qt::Key_Return);
  }));
  EXPECT_EQ(VCodClientePesq, "00000004");
  EXPECT_EQ(VNomeClientePesq, "BRUNO COSTA");
}

} // namespace
