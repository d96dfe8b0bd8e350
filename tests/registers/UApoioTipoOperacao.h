#pragma once
// Fixture of the operation-type window's tests: the branch issues NF-e unless
// the test says otherwise (nfe), the manager's release is answered by the
// test (libera, counted in pedidosSenha), PARACAD writes no audit rows, and
// helpers open the window and show a type by its code.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include <QLineEdit>
#include <QPushButton>

template <typename Base> class TApoioTipoOperacao : public Base {
protected:
  void SetUp() override
  {
    Base::SetUp();
    TServicosJanelas::setUsoFiscal([this] {
      TUsoFiscal u;
      u.nfe = nfe;
      return u;
    });
    TCadTipoOP::setSenhaLiberacao([this](QWidget*) {
      ++pedidosSenha;
      return libera;
    });
    if (this->contagem("SELECT COUNT(*) FROM PARACAD") == 0) this->executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
    this->executar("UPDATE PARACAD SET USARLOG = 'N'");
  }
  void TearDown() override
  {
    Base::TearDown();
    TCadTipoOP::setSenhaLiberacao({});
  }

  // Registers CFOPs in table CFOP (kept when already there): the CFOP fields
  // of a type accept only registered codes.
  void registraCfops(const QStringList& cfops)
  {
    for (const QString& c : cfops)
      this->executar(QStringLiteral("UPDATE OR INSERT INTO CFOP (CFOP, DESCRICAO) VALUES ('%1', 'CFOP %1') "
                                    "MATCHING (CFOP)")
                       .arg(c));
  }
  TCadTipoOP* abreTipos() { return this->template abre<TCadTipoOP>([] { return FJanelaUnica<TCadTipoOP>(); }); }
  TCadTipoOP* j() const { return static_cast<TCadTipoOP*>(this->janela.data()); }
  // The type of a code shown through Consulta (the code typed and left with Enter).
  void consulta(const QString& codigo)
  {
    this->bt("BtCons")->click();
    j()->CodOper->setText(codigo);
    j()->CodOper->setFocus();
    this->teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  }

  // The shown type's deletion, the release and the confirmation answered yes.
  void excluiMostrado()
  {
    this->mensagens->responder(true);
    this->mensagens->responder(true);
    this->bt("BtExc")->click();
  }
  // Ok failing at each of its commands in turn; before every try the window
  // is cancelled and prepara puts the operation back.
  void verificaOkFalhando(const QStringList& tabelas, const std::function<void()>& prepara)
  {
    teste::verificaFalhaEmCadaComando(this->conexao(), tabelas, [this] { this->bt("BtOk")->click(); },
                                      [this, prepara] {
                                        this->bt("BtCancelar")->click();
                                        prepara();
                                      });
  }
  // The deletion of the type of a code failing at each of its commands in
  // turn; before every try the window is cancelled and the type shown again.
  void verificaExclusaoFalhando(const QStringList& tabelas, const QString& codigo)
  {
    teste::verificaFalhaEmCadaComando(this->conexao(), tabelas, [this] { excluiMostrado(); }, [this, codigo] {
      this->bt("BtCancelar")->click();
      this->novasMensagens();
      consulta(codigo);
      this->novasMensagens();
    });
  }
  // The stored per-branch accounts of a code as "branch:revenue:service", in branch order.
  QStringList contasFilialGravadas(const QString& codigo)
  {
    TConsulta q(this->conexao());
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, CONTACONTABIL, CONTACONTABILSERVICO FROM CONTACONTABIL_TPO_FILIAL "
                            "WHERE CODOPER = :CODOPER ORDER BY CODEMPRESA"));
    q.ParamByName(QStringLiteral("CODOPER")).setAsString(codigo);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
      r << q.Fields(0).AsString().trimmed() + u':' + q.Fields(1).AsString().trimmed() + u':' +
             q.Fields(2).AsString().trimmed();
    return r;
  }

  bool nfe = true;
  bool libera = true;
  int pedidosSenha = 0;
};

using TesteTipoOperacao = TApoioTipoOperacao<TesteCadastro>;
