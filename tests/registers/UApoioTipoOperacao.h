#pragma once
// Fixture of the operation-type window's tests: the branch issues NF-e unless
// the test says otherwise (nfe), the manager's release is answered by the
// test (libera, counted in pedidosSenha), PARACAD writes no audit rows, and
// helpers open the window and show a type by its code.
#include "UApoioCadastros.h"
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

  bool nfe = true;
  bool libera = true;
  int pedidosSenha = 0;
};

using TesteTipoOperacao = TApoioTipoOperacao<TesteCadastro>;
